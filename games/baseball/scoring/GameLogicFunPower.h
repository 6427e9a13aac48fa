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
  void NextPitch(float delay) override;
  void OnBallResult(float value, ABaseBall* ball) override;
  /// Of the round so far.
  int GetHomeRunCount() const override { return pitches_.Sum(&Pitch::HomeRun, Round, PitchNumber); }
  int GetHitCount() const override { return pitches_.Sum(&Pitch::Contact, Round, PitchNumber); }
  int GetBeyondTargetCount() const override {
    return pitches_.Sum(&Pitch::BeyondTarget, Round, PitchNumber);
  }
  int GetMissCount() const override { return PitchNumber - GetHitCount(); }
  int GetHomeRunStreak() const override { return HomeRunStreak; }
  int GetLastPitch() const override { return LastPitch; }

  void OnBatContact();
  void CheckAchievements(FAchievements& achievements);
  FScore GetScore(int player) const;
  std::optional<float> GetGameResult() const { return pitches_.Sum(&Pitch::Distance, 0); }
  float GetPitchXOffset() const { return PitchXOffset; }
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

  void ChooseSpeed();

  TPitchTable<Pitch, kPitches> pitches_;
};

}  // namespace Corvane
