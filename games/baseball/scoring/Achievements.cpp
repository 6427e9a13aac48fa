#include "scoring/Achievements.h"

#include <algorithm>

#include "corvane/DateTime.h"
#include "corvane/GameShare.h"
#include "scoring/AwardConfig.h"

namespace Corvane {
namespace {

struct AchievementRow {
  EPlayMode Mode;
  EAchievement Id;
  int AccountId;
};

constexpr AchievementRow kAchievements[] = {
    {PM_FunPower, kMissesAchievement, 126001},
    {PM_FunPower, kSpecialPitchAchievement, 126002},
    {PM_FunPower, kShortHitAchievement, 126003},
    {PM_FunPower, kLongHitAchievement, 126004},
    {PM_FunHit, kMissRunAchievement, 128005},
    {PM_FunHit, kComboAchievement, 128006},
    {PM_FunHit, kPlayTogetherAchievement, 128007},
    {PM_FunAccuracy, kZeroRunAchievement, 127008},
    {PM_FunAccuracy, kBestGradesAchievement, 127009},
    {PM_FunAccuracy, kRisingGradesAchievement, 127010},
};

struct BehaviourRow {
  EPlayMode Mode;
  int AccountId;
  int (*Count)(const FModeStatistics&);
};

constexpr BehaviourRow kBehaviours[] = {
    {PM_FunPower, 826000, [](const auto& s) -> int { return s.HomeRuns - s.BeyondTarget; }},
    {PM_FunPower, 826001, [](const auto& s) -> int { return s.BeyondTarget; }},
    {PM_FunPower, 826002, [](const auto& s) -> int { return s.TotalDistance; }},
    {PM_FunHit, 828000, [](const auto& s) -> int { return s.Hits; }},
    {PM_FunHit, 828001, [](const auto& s) -> int { return s.BestCombo; }},
    {PM_FunAccuracy, 827000, [](const auto& s) -> int { return s.BestGrades; }},
    {PM_FunAccuracy, 827001, [](const auto& s) -> int { return s.NormalGrades; }},
    {PM_FunAccuracy, 827002, [](const auto& s) -> int { return s.NotBadGrades; }},
};

template <class Award>
Award FindOrEmpty(const std::map<int, Award>& awards, int id) {
  const auto found = awards.find(id);
  return found == awards.end() ? Award{} : found->second;
}

}  // namespace

void FAchievements::LoadDefinitions(const GameAccount& account) {
  const FSelectedGame* game = account.GetSelectGame();
  if (!game) return;
  const FAwardConfig config = ReadAwardConfig(account, game->GameId);
  const auto defines = [game](int id, const auto& row) {
    return id == row.AccountId && game->GameId == GetModeRules(row.Mode).GameId;
  };
  for (const FAchievementAward& award : config.Achievements) {
    for (const AchievementRow& row : kAchievements) {
      if (defines(award.Id, row)) achievements_[row.Id] = award;
    }
  }
  for (const FBehaviourAward& award : config.Behaviours) {
    for (const BehaviourRow& row : kBehaviours) {
      if (defines(award.Id, row)) behaviours_[award.Id] = award;
    }
  }
}

std::optional<int> FAchievements::GetTarget(int id) const {
  if (!achievements_.contains(id)) return std::nullopt;
  return achievements_.at(id).Target;
}

void FAchievements::Check(int id, bool condition) {
  if (condition) Earn(id);
}

void FAchievements::Earn(int id) {
  if (earned_.insert(id).second) Record(id);
}

void FAchievements::Record(int id) {
  Popups.Add(id);
  SendAchievement(id);
}

void FAchievements::SendAchievement(int id) const {
  FGameShare& share = *appGetGameShare();
  const FSelectedGame* game = share.GetGameAccount()->GetSelectGame();
  // An achievement that the account does not define has no id of the account's to report.
  if (!game || !achievements_.contains(id)) return;
  if (share.Accounts.GetCurrentAccountStatus() != FAccountManager::kLoggedIn) return;
  share.Net.RequestAchievementSendAchievement(game->GameId, achievements_.at(id).Id,
                                              FDateTime::FormatString(FDateTime::GetTickCount()));
}

void FAchievements::StartGame() {
  StartNextPlayer();
  Popups.AnimateAgain();
}

void FAchievements::StartNextPlayer() {
  earned_.clear();
  Popups.Clear();
}

void FAchievements::ShowResults(EPlayMode mode, const FModeStatistics& statistics) const {
  // A mode without awards of its own lists those of the accuracy mode.
  if (GetModeRules(mode).GameId == 0) mode = PM_FunAccuracy;
  std::int64_t total = 0;

  TArray<BehaviourInfo> behaviours;
  for (const BehaviourRow& row : kBehaviours) {
    if (row.Mode != mode) continue;
    const FBehaviourAward award = FindOrEmpty(behaviours_, row.AccountId);
    const int count = row.Count(statistics);
    behaviours.Add({{}, count, award.PointsEach, award.Id});
    total += std::max<std::int64_t>(std::int64_t{award.PointsEach} * std::min(count, award.Cap),
                                    award.Minimum);
  }

  TArray<AchievementInfo> achievements;
  for (const AchievementRow& row : kAchievements) {
    if (row.Mode != mode) continue;
    const FAchievementAward award = FindOrEmpty(achievements_, row.Id);
    achievements.Add({{}, earned_.contains(row.Id), award.Points, award.Id});
    if (earned_.contains(row.Id)) total += award.Points;
  }
  appGetGameShare()->CommonUI.GetNewTrainEndMenuUI()->ShowNewTrainEndMenuPanel(
      true, &behaviours, &achievements, static_cast<int>(total));
}

}  // namespace Corvane
