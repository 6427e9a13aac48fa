#pragma once

#include "scoring/GameLogic.h"

namespace Corvane {

/// The beginner's exercise: easy pitches, until three have been hit fair.
class FGameNoviceTask final : public FGameLogicFun {
 public:
  static constexpr int kHitsNeeded = 3;

  explicit FGameNoviceTask(FGameBaseBall& game) : FGameLogicFun(game) { Reset(); }

  void Reset() override;
  void StartSecondPlayer() override;
  void OnBallResult(float value, ABaseBall* ball) override;
  /// The ten balls take the pitches in turn, for as long as the task lasts.
  ABaseBall* GetCurrentBall() const override;
  std::optional<float> GetGameResult() const override { return kHitsNeeded; }
  float GetPitchXOffset() const override { return PitchXOffset; }

  float PitchXOffset = 0;
  int Hits = 0;

 private:
  void PreparePitch(float delay) override;
};

}  // namespace Corvane
