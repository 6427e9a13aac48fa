#include "scoring/GameLogic.h"

#include <cmath>

#include "ball/BaseBall.h"
#include "common/Random.h"
#include "game/GameBaseBall.h"

namespace Corvane {

FGameLogic::FGameLogic(FGameBaseBall& game) : PitchNumber(game.ServerMatchMode), game_(game) {}

ABaseBall* FGameLogic::GetCurrentBall() const {
  // Past the last pitch no ball is current, so a closing round parks every ball.
  return PitchNumber < 1 ? nullptr : game_.GetBall(PitchNumber - 1);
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

void FGameLogicFun::NextPitch(float delay) {
  if (game_.StateId == GS_Ingame) PreparePitch(delay);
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
