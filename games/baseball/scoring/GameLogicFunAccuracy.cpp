#include "scoring/GameLogicFunAccuracy.h"

#include "ball/BaseBall.h"
#include "common/Sounds.h"
#include "game/GameBaseBall.h"

namespace Corvane {
namespace {

struct Grade {
  EBallMark Points;
  const wchar_t* Crowd;
  const wchar_t* Call;
  Masked FModeStatistics::*Counter;
};

constexpr Grade kGrades[] = {
    {BM_Best, Sound::kCheerBest, Sound::kGradeBest, &FModeStatistics::BestGrades},
    {BM_Normal, Sound::kCheerNormal, Sound::kGradeNormal, &FModeStatistics::NormalGrades},
    {BM_NotBad, Sound::kCheerNotBad, Sound::kGradeNotBad, &FModeStatistics::NotBadGrades}};

constexpr int kFirstLeftPitch = 5;
constexpr int kFirstRightPitch = 8;

}  // namespace

void FGameLogicFunAccuracy::Reset() {
  FGameLogicFun::Reset();
  Sequence248 = InFlight = false;
  pitches_ = {};
}

void FGameLogicFunAccuracy::NextPitch(float delay) {
  if (!IsPlaying()) return;
  game_.CheckAchievements();
  ++PitchNumber;
  game_.Hud.HidePitchSpeed();
  ParkOtherBalls();
  // The first pitch at each target is asked for by the scene that shows the target.
  if (PitchNumber == 1) return;
  if (PitchNumber == kFirstLeftPitch) return game_.ShowScorePlate(AT_Left);
  if (PitchNumber == kFirstRightPitch) return game_.ShowScorePlate(AT_Right);
  if (PitchNumber <= kPitches) return game_.RequestPitch(delay);
  game_.ShowScorePlate(AT_None);
  EndRound();
}

void FGameLogicFunAccuracy::OnBatContact() {
  InFlight = true;
  pitches_.At(Round, PitchNumber).ZeroHit = true;
}

void FGameLogicFunAccuracy::OnBallResult(float value, ABaseBall* ball) {
  const int points = static_cast<int>(value);
  const bool wide = !Counts(value) && ball && ball->BallState == BS_FlyAS;
  pitches_.At(Round, PitchNumber) = {points, value == int{BM_Best}, wide && InFlight};
  if (wide) {
    Sound::Play(Sound::kDisappoint);
    Sound::Play(Sound::kGradeBad);
  }
  if (value == points) AnnounceGrade(points);

  const auto pointsBefore = [this](int back) {
    return pitches_.At(Round, PitchNumber - back).Points;
  };
  if (value == int{BM_Best} && pointsBefore(1) == BM_Normal && pointsBefore(2) == BM_NotBad)
    Sequence248 = true;
  UpdateAwards();
}

void FGameLogicFunAccuracy::AnnounceGrade(int points) {
  for (const Grade& grade : kGrades) {
    if (grade.Points != points) continue;
    game_.Hud.SetBallMark(PitchNumber - 1, grade.Points);
    Sound::Play(grade.Crowd);
    Sound::Play(grade.Call);
    ++(game_.Statistics.*grade.Counter);
  }
}

void FGameLogicFunAccuracy::CheckAchievements(FAchievements& achievements) {
  achievements.Check(kZeroRunAchievement,
                     GetZeroRun() == achievements.GetTarget(kZeroRunAchievement));
  achievements.Check(kBestGradesAchievement,
                     GetBestCount() == achievements.GetTarget(kBestGradesAchievement));
  achievements.Check(kRisingGradesAchievement, Sequence248);
}

}  // namespace Corvane
