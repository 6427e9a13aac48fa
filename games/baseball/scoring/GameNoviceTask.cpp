#include "scoring/GameNoviceTask.h"

#include "common/Random.h"
#include "common/Sounds.h"
#include "common/Text.h"
#include "game/GameBaseBall.h"

namespace Corvane {

void FGameNoviceTask::Reset() {
  // As in the other modes, a new series starts over with the first player's round: a count of
  // rounds kept from the last series would end a restarted game for two before its second player
  // had batted.
  FGameLogicFun::Reset();
  PitchXOffset = RandomBelow(5);
  Hits = 0;
}

void FGameNoviceTask::NextPitch(float delay) {
  if (!IsPlaying()) return;
  game_.Hud.ShowDistance(false);
  PitchSpeed = kNormalSpeed + RandomJitter();
  ++PitchNumber;
  ParkOtherBalls();
  game_.Camera.SetCameraState(CS_Batter);
  if (Hits < kHitsNeeded) return game_.RequestPitch(delay);
  PitchSpeed = kNormalSpeed;
  EndRound();
}

void FGameNoviceTask::OnBallResult(float value, ABaseBall*) {
  game_.Hud.HidePitchSpeed();
  if (!Counts(value)) return;
  game_.Hud.TaskHittedNum.SetText(NumberText(++Hits));
  game_.Hud.TaskFrame.Show();
  Sound::Play(Sound::kCheer);
}

}  // namespace Corvane
