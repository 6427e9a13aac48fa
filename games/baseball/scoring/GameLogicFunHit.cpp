#include "scoring/GameLogicFunHit.h"

#include <algorithm>

#include "common/Random.h"
#include "common/Sounds.h"
#include "common/Text.h"
#include "game/GameBaseBall.h"
#include "pawn/BaseballPawn.h"

namespace Corvane {

void FGameLogicFunHit::Reset() {
  FGameLogicFun::Reset();
  pitches_ = {};
}

void FGameLogicFunHit::NextPitch(float delay) {
  if (!IsPlaying()) return;
  game_.Hud.HidePitchSpeed();
  ChoosePitch();
  game_.CheckAchievements();
  if (++PitchNumber <= kPitches) return game_.RequestPitch(delay);
  EndRound();
}

void FGameLogicFunHit::ChoosePitch() {
  constexpr int kHitsForCurves = 5;
  constexpr int kHitsForSpeed = 10;
  constexpr EPitchLane kLanes[] = {PL_Outside, PL_Inside, PL_Middle};
  const int hits = pitches_.Sum(&Pitch::Hit, Round, kPitches - 1);
  const bool fast = hits >= kHitsForSpeed;
  game_.Pitcher->InputMode = hits >= kHitsForCurves ? PK_CurveLeft : PK_Straight;
  game_.Pitcher->PitchLane = fast ? kLanes[RandomBelow(3)] : PL_Middle;
  PitchSpeed = fast ? 2400 : kNormalSpeed;
}

void FGameLogicFunHit::OnBallResult(float value, ABaseBall* ball) {
  pitches_.At(Round, PitchNumber).Hit = Counts(value);
  const int combo = UpdateCombo();
  if (combo > 0) {
    AnnounceCombo(combo);
  } else {
    game_.Hud.CloseCombo();
    if (ball) Sound::Play(Sound::kDisappoint);
  }
  ShowCounters();
  game_.Statistics.Hits = GetHitTotal();
  UpdateAwards();
}

void FGameLogicFunHit::AnnounceCombo(int combo) const {
  constexpr int kLongestCalled = 8;
  if (combo == 1) game_.Hud.OpenComboFrame();
  if (combo == 2) game_.Hud.ShowHitCombo(NumberText(combo));
  if (combo > 2) game_.Hud.UpdateHitCombo(NumberText(combo));
  Sound::PlayOverlapping(combo <= 5 ? Sound::kCheerCombo : Sound::kCheerLongCombo);
  Sound::PlayOverlapping(FString::Printf(Sound::kGradeCombo, std::min(combo, kLongestCalled)));
}

void FGameLogicFunHit::ShowCounters() const {
  game_.Hud.ShowCatchCount(NumberText(kPitches - PitchNumber), NumberText(GetHitTotal()));
}

int FGameLogicFunHit::UpdateCombo() {
  const int combo = pitches_.Run(&Pitch::Hit, true, Round, PitchNumber);
  if (combo > game_.Statistics.BestCombo) game_.Statistics.BestCombo = combo;
  return combo;
}

int FGameLogicFunHit::GetMissRun() const {
  return std::max(1, pitches_.Run(&Pitch::Contact, false, Round, PitchNumber));
}

void FGameLogicFunHit::CheckAchievements(FAchievements& achievements) {
  achievements.Check(kMissRunAchievement,
                     GetMissRun() == achievements.GetTarget(kMissRunAchievement));
  achievements.Check(kComboAchievement, UpdateCombo() == achievements.GetTarget(kComboAchievement));
}

}  // namespace Corvane
