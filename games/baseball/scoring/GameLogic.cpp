#include "scoring/GameLogic.h"

#include <algorithm>
#include <cmath>

#include "ball/BaseBall.h"
#include "common/Random.h"
#include "game/GameBaseBall.h"

namespace Corvane {

FGameLogic::FGameLogic(FGameBaseBall& game) : game_(game) {}

ABaseBall* FGameLogic::GetCurrentBall() const {
  const int number = PitchNumber;
  if (game_.PlayMode == PM_Match) return game_.GetBall(0);
  // Past the last pitch no ball is current, so a closing round parks every ball.
  if (number < 1) return nullptr;
  if (game_.PlayMode == PM_NoviceTask) return game_.GetBall((number - 1) % kBallCount);
  if (game_.PlayMode != PM_FunHit) return game_.GetBall(number - 1);
  // The round's thirty pitches take the ten balls three times over.
  constexpr int kLastPass = 2;
  return game_.GetBall(number - 1 - kBallCount * std::min((number - 1) / kBallCount, kLastPass));
}

ABaseBall* FGameLogic::GetPreviousBall() const {
  // Before the first pitch it is a spare ball, in a level that has one.
  return game_.GetBall(PitchNumber == 1 ? 11 : PitchNumber - 2);
}

void FGameLogicFun::Reset() {
  PitchNumber = 0;
  Round = 0;
  game_.Hud.ResetBallMarks();
}

bool FGameLogicFun::IsPlaying() const {
  return game_.StateId == GS_Ingame;
}

bool FGameLogicFun::Counts(float value) {
  return std::abs(value) >= 0.00001f;
}

int FGameLogicFun::RandomJitter() {
  return RandomBelow(100) - 50;
}

void FGameLogicFun::ParkOtherBalls() const {
  for (int index = 0; index < kBallCount; ++index) {
    ABaseBall* ball = game_.GetBall(index);
    if (ball && ball != GetCurrentBall()) ball->StopAndPark();
  }
}

void FGameLogicFun::EndRound() {
  PitchNumber = 0;
  ++Round;
  game_.Hud.ShowFinished(true);
}

void FGameLogicFun::UpdateAwards() {
  game_.CheckAchievements();
  game_.UpdateAchievementPopups(game_.LastTickTime);
}

}  // namespace Corvane
