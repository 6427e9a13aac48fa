#include "zek/common/account/GameProgress.h"

#include <algorithm>
#include <iterator>
#include <tuple>

#include "account/StoredText.h"

namespace {

/// By play count; the last one holds for all higher counts.
constexpr std::int32_t kCoolDowns[] = {0, 300, 900, 1800, 3600, 14400, 28800, 86400};

template <class Record>
void takeBasePart(Record& record, const FGameObject& game, std::int32_t kind) {
  static_cast<FGameObject&>(record) = game;
  record.Kind = kind;
}

/// The training and camera games' cool-downs.
template <class Record>
void setCoolDown(Record& record) {
  record.CoolDown = kCoolDowns[std::clamp<int>(record.PlayCount, 0, std::size(kCoolDowns) - 1)];
  if (record.CoolDown == 0) return;
  const std::int64_t remaining = record.CoolDown + stored::secondsUntil(record.LastPlayTime);
  record.RemainingCoolDown = static_cast<float>(std::max<std::int64_t>(remaining, 0));
}

template <class Record>
void tickCoolDown(Record& record, float elapsed) {
  if (record.RemainingCoolDown > 0) record.RemainingCoolDown -= elapsed;
}

}  // namespace

void FGameObject::SetBetterScore(float) {}

int FGameObject::CaculateGameScore(float) {
  return 0;
}

bool FGameObject::IsValid() {
  return GameId >= 1 && GameId <= 99 && GameId != 5;
}

int FGameObject::EvaluateGameScore(float score) {
  return score >= 80 ? 3 : score >= 60 ? 2 : score > 0 ? 1 : 0;
}

bool FGameMusic::IsValid() {
  return GameId >= 1000;
}

int FGameMusic::EvaluateGameScore(float score) {
  return score > 6 ? 3 : score > 4 ? 2 : score > 2 ? 1 : 0;
}

void FGameTraining::SetCDTimeByPlayTimes() {
  setCoolDown(*this);
}

void FGameTraining::TickCD(float elapsed) {
  tickCoolDown(*this, elapsed);
}

void FGameKinect::SetCDTimeByPlayTimes() {
  setCoolDown(*this);
}

void FGameKinect::TickCD(float elapsed) {
  tickCoolDown(*this, elapsed);
}

FGameTraining& FGameTraining::operator=(const FGameObject& game) {
  FGameTraining fresh;
  fresh.Integer1 = Integer1;
  takeBasePart(fresh, game, kTraining);
  return *this = fresh;
}

FGameKinect& FGameKinect::operator=(const FGameObject& game) {
  Reset();
  takeBasePart(*this, game, kKinect);
  return *this;
}

void FGameKinect::Reset() {
  const FGameKinect fresh;
  LastPlayTime = fresh.LastPlayTime;
  PlayCount = fresh.PlayCount;
  CoolDown = fresh.CoolDown;
  RemainingCoolDown = fresh.RemainingCoolDown;
}

FGameMission& FGameMission::operator=(const FGameObject& game) {
  takeBasePart(*this, game, kMission);
  return *this;
}

FGameMatch& FGameMatch::operator=(const FGameObject& game) {
  takeBasePart(*this, game, kMatch);
  return *this;
}

FGameRush& FGameRush::operator=(const FGameObject& game) {
  takeBasePart(*this, game, kRush);
  return *this;
}

FGameMusic& FGameMusic::operator=(const FGameObject& game) {
  takeBasePart(*this, game, kMusic);
  return *this;
}

FGameBrain& FGameBrain::operator=(const FGameObject& game) {
  takeBasePart(*this, game, kBrain);
  return *this;
}

FGameNewbie& FGameNewbie::operator=(const FGameObject& game) {
  takeBasePart(*this, game, game.Kind);
  return *this;
}

FGameRush& FGameRush::operator=(const FGameRush& other) {
  const auto travelling = [](auto& rush) {
    return std::tie(rush.Float1, rush.Integer1, rush.Integer2, rush.Integer3, rush.Integer4,
                    rush.Integer5, rush.RushText1, rush.RushText2, rush.Flag1, rush.Flag2,
                    rush.Flag3);
  };
  travelling(*this) = travelling(other);
  takeBasePart(*this, other, other.Kind);
  return *this;
}
