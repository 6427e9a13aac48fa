#pragma once

#include "scoring/GameLogic.h"
#include "scoring/PitchTable.h"

namespace Corvane {

/// Ten pitches, to be hit towards three targets in turn. A verdict is 8, 4, 2 or 0 points.
class FGameLogicFunAccuracy final : public FGameLogicFun {
 public:
  static constexpr int kPitches = 10;

  explicit FGameLogicFunAccuracy(FGameBaseBall& game) : FGameLogicFun(game) { Reset(); }

  void Reset() override;
  void NextPitch(float delay) override;
  void OnBallResult(float value, ABaseBall* ball) override;

  void OnBatContact();
  void CheckAchievements(FAchievements& achievements);
  FScore GetScore(int player) const { return {GetPlayerPoints(player + 1)}; }
  std::optional<float> GetGameResult() const { return GetPlayerPoints(1); }

  /// Of the round so far.
  int GetBestCount() const { return pitches_.Sum(&Pitch::Best, Round, PitchNumber); }
  /// 3 when the last three pitches were hit for no points, and otherwise 1.
  int GetZeroRun() const {
    return pitches_.Run(&Pitch::ZeroHit, true, Round, PitchNumber) >= 3 ? 3 : 1;
  }
  /// Players count from 1.
  int GetPlayerPoints(int player) const { return pitches_.Sum(&Pitch::Points, player - 1); }

  /// Set once three pitches in a row have scored 2, 4 and 8.
  bool Sequence248 = false;
  bool InFlight = false;

 private:
  struct Pitch {
    int Points = 0;
    bool Best = false;
    bool ZeroHit = false;
  };

  void AnnounceGrade(int points);

  TPitchTable<Pitch, kPitches> pitches_;
};

}  // namespace Corvane
