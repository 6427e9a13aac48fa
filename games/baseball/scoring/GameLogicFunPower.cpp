#include "scoring/GameLogicFunPower.h"

#include "ball/BaseBall.h"
#include "common/Random.h"
#include "common/Sounds.h"
#include "game/GameBaseBall.h"

namespace Corvane {

FGameLogicFunPower::FGameLogicFunPower(FGameBaseBall& game) : FGameLogicFun(game) {
  Reset();
  PitchSpeed = kNormalSpeed;
}

void FGameLogicFunPower::Reset() {
  FGameLogicFun::Reset();
  PitchSpeed = 2400;
  CurrentDistance = 0;
  SpecialPitch = SpecialHit = false;
  PitchXOffset = RandomBelow(5);
  pitches_ = {};
  HomeRunStreak = 1;
  LastPitch = 0;
}

void FGameLogicFunPower::NextPitch(float delay) {
  if (!IsPlaying()) return;
  game_.Hud.ShowDistance(false);
  ChooseSpeed();
  game_.CheckAchievements();
  ++PitchNumber;
  ParkOtherBalls();
  game_.Camera.SetCameraState(CS_Batter);
  if (PitchNumber <= kPitches) return game_.RequestPitch(delay);
  PitchSpeed = kNormalSpeed;
  EndRound();
}

void FGameLogicFunPower::ChooseSpeed() {
  const int homeRuns = GetHomeRunCount();
  if (homeRuns < 2) {
    PitchSpeed = kNormalSpeed + RandomJitter();
    return;
  }
  // A good batter's pitches drift until they are fast enough, and may leap there.
  const float fastEnough = homeRuns < 6 ? 2200 : homeRuns < 9 ? 2300 : 2400;
  if (PitchSpeed >= fastEnough) return;
  if (RandomBelow(3) == 0) PitchSpeed = fastEnough + 100;
  PitchSpeed += RandomJitter();
}

void FGameLogicFunPower::OnBatContact() {
  pitches_.At(Round, PitchNumber).Contact = true;
  SpecialHit = SpecialPitch;
  game_.CheckAchievements();
  SpecialHit = false;
  CurrentDistance = 0;
}

void FGameLogicFunPower::OnBallResult(float value, ABaseBall*) {
  Pitch& pitch = pitches_.At(Round, PitchNumber);
  pitch.Distance = Counts(value) ? value : 0;
  pitch.HomeRun = value > kHomeRunMetres;
  pitch.BeyondTarget = value > kTargetMetres;
  game_.Hud.HidePitchSpeed();
  if (Counts(value)) Sound::Play(Sound::kCheer);
  if (pitch.HomeRun) {
    game_.Hud.SetBallMark(PitchNumber - 1, BM_HomeRun);
    if (PitchNumber > 1)
      HomeRunStreak = pitches_.At(Round, PitchNumber - 1).HomeRun ? HomeRunStreak + 1 : 1;
  }
  LastPitch = PitchNumber;

  game_.Statistics.HomeRuns = GetHomeRunCount();
  game_.Statistics.BeyondTarget = GetBeyondTargetCount();
  game_.Statistics.TotalDistance = GetScore(0).Distance;
  UpdateAwards();
}

void FGameLogicFunPower::CheckAchievements(FAchievements& achievements) {
  std::array<int, 11>& turn = game_.TurnStatistics;
  turn[0] = GetHitCount();
  turn[1] = GetHitCount() - GetHomeRunCount();
  turn[2] = GetHomeRunCount();
  turn[3] = GetBeyondTargetCount();
  turn[6] = GetMissCount();
  const ABaseBall* ball = GetCurrentBall();
  const bool landed = CurrentDistance > 0 && ball && ball->BallState == BS_None;
  achievements.Check(kMissesAchievement,
                     GetMissCount() == achievements.GetTarget(kMissesAchievement));
  achievements.Check(kSpecialPitchAchievement, SpecialHit);
  achievements.Check(kShortHitAchievement,
                     landed && CurrentDistance <= achievements.GetTarget(kShortHitAchievement));
  const std::optional<int> longHit = achievements.GetTarget(kLongHitAchievement);
  achievements.Check(kLongHitAchievement, longHit && CurrentDistance >= *longHit);
}

}  // namespace Corvane
