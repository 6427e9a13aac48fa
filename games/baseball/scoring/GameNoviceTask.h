#pragma once

#include "scoring/GameLogic.h"

namespace Corvane {

/// The beginner's exercise: easy pitches, until three have been hit fair.
class FGameNoviceTask final : public FGameLogicFun {
 public:
  static constexpr int kHitsNeeded = 3;

  explicit FGameNoviceTask(FGameBaseBall& game) : FGameLogicFun(game) { Reset(); }

  void Reset() override;
  void NextPitch(float delay) override;
  void OnBallResult(float value, ABaseBall* ball) override;

  std::optional<float> GetGameResult() const { return kHitsNeeded; }
  float GetPitchXOffset() const { return PitchXOffset; }

  float PitchXOffset = 0;
  int Hits = 0;

 private:
};

}  // namespace Corvane
