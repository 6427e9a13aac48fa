#pragma once

#include "scoring/GameLogic.h"
#include "scoring/PitchTable.h"

namespace Corvane {

/// Ten pitches, to be hit as far as possible. A verdict is a home run's distance in metres.
class FGameLogicFunPower final : public FGameLogicFun {
 public:
  static constexpr int kPitches = 10;
  static constexpr float kHomeRunMetres = 120;
  /// Beyond this, a home run earns more.
  static constexpr float kTargetMetres = 251;

  explicit FGameLogicFunPower(FGameBaseBall& game);

  void Reset() override;
  void OnBatContact() override;
  void OnBallResult(float value, ABaseBall* ball) override;
  void CheckAchievements(FAchievements& achievements) override;
  FScore GetScore(int player) const override;
  std::optional<float> GetGameResult() const override { return pitches_.Sum(&Pitch::Distance, 0); }
  float GetPitchXOffset() const override { return PitchXOffset; }

  /// Of the round so far.
  int GetHomeRunCount() const { return pitches_.Sum(&Pitch::HomeRun, Round, PitchNumber); }
  int GetHitCount() const { return pitches_.Sum(&Pitch::Contact, Round, PitchNumber); }
  int GetBeyondTargetCount() const {
    return pitches_.Sum(&Pitch::BeyondTarget, Round, PitchNumber);
  }
  int GetMissCount() const { return PitchNumber - GetHitCount(); }
  int GetHomeRunStreak() const { return HomeRunStreak; }
  int GetLastPitch() const { return LastPitch; }
  /// Players count from 0.
  int GetPlayerHomeRuns(int player) const { return pitches_.Sum(&Pitch::HomeRun, player); }

  int HomeRunStreak = 1;
  /// The number of the last pitch that got a verdict.
  int LastPitch = 0;
  /// The metres that the last hit ball has flown.
  float CurrentDistance = 0;
  /// Set by the pitcher's animation.
  bool SpecialPitch = false;
  /// Set while the hit of a special pitch is being checked for awards.
  bool SpecialHit = false;
  float PitchXOffset = 0;

 private:
  struct Pitch {
    float Distance = 0;
    bool HomeRun = false;
    bool BeyondTarget = false;
    bool Contact = false;
  };

  void PreparePitch(float delay) override;
  void ChooseSpeed();

  TPitchTable<Pitch, kPitches> pitches_;
};

}  // namespace Corvane
