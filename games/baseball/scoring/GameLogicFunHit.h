#pragma once

#include "scoring/GameLogic.h"
#include "scoring/PitchTable.h"

namespace Corvane {

/// Thirty quick pitches, to be hit fair as many times in a row as possible. A verdict is 1 or 0.
class FGameLogicFunHit final : public FGameLogicFun {
 public:
  static constexpr int kPitches = 30;

  explicit FGameLogicFunHit(FGameBaseBall& game) : FGameLogicFun(game) { Reset(); }

  void Reset() override;
  void NextPitch(float delay) override;
  void OnBallResult(float value, ABaseBall* ball) override;

  void OnBatContact() { pitches_.At(Round, PitchNumber).Contact = true; }
  void CheckAchievements(FAchievements& achievements);
  FScore GetScore(int player) const { return {GetPlayerHits(player + 1)}; }
  std::optional<float> GetGameResult() const { return GetPlayerHits(1); }

  /// Of this round.
  int GetHitTotal() const { return pitches_.Sum(&Pitch::Hit, Round); }
  /// Players count from 1.
  int GetPlayerHits(int player) const { return pitches_.Sum(&Pitch::Hit, player - 1); }
  /// The hits in a row up to this pitch, which may be the game's new best combo.
  int UpdateCombo();
  /// The pitches in a row up to this one that the bat did not touch; at least 1.
  int GetMissRun() const;

  /// Shows the pitches that are left, and the hits so far.
  void ShowCounters() const;

 private:
  struct Pitch {
    bool Contact = false;
    bool Hit = false;
  };

  void ChoosePitch();
  void AnnounceCombo(int combo) const;

  TPitchTable<Pitch, kPitches> pitches_;
};

}  // namespace Corvane
