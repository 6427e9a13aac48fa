#pragma once

#include <map>
#include <optional>
#include <set>

#include "corvane/GameAccount.h"
#include "game/Modes.h"
#include "hud/AchievementPopups.h"
#include "scoring/Statistics.h"

namespace Corvane {

/// The achievements, by the game's own ids.
enum EAchievement : int {
  kMissesAchievement = 101,
  kSpecialPitchAchievement = 102,
  kShortHitAchievement = 103,
  kLongHitAchievement = 104,
  kMissRunAchievement = 201,
  kComboAchievement = 202,
  kPlayTogetherAchievement = 203,
  kZeroRunAchievement = 301,
  kBestGradesAchievement = 302,
  kRisingGradesAchievement = 303,
};

/// What a training game can earn, and has earned.
class FAchievements {
 public:
  /// Takes the definitions of the account's selected game; others keep what they had.
  void LoadDefinitions(const GameAccount& account);

  /// Nothing for an achievement that the account does not define: a condition that needs a target
  /// is then never met, while one that needs none is still earned and shown, though not reported.
  std::optional<int> GetTarget(int id) const;
  /// Earns the achievement when its condition holds.
  void Check(int id, bool condition);
  /// Records the achievement, unless this player has it already.
  void Earn(int id);
  /// Queues the achievement's pop-up, and reports it to the server.
  void Record(int id);

  void StartGame();
  void StartNextPlayer();

  /// Shows the results page, with the mode's awards and their total.
  void ShowResults(EPlayMode mode, const FModeStatistics& statistics) const;

  FAchievementPopups Popups;

 private:
  void SendAchievement(int id) const;

  /// By the game's own ids.
  std::map<int, FAchievementAward> achievements_;
  /// By the account's ids.
  std::map<int, FBehaviourAward> behaviours_;
  std::set<int> earned_;
};

}  // namespace Corvane
