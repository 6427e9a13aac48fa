#pragma once

#include <array>

#include "scoring/GameLogic.h"

namespace Corvane {

/// The score sheet of a match. No pitch is ever thrown in one, so it scores nothing.
class FGameLogicMatch final : public FGameLogic {
 public:
  using FGameLogic::FGameLogic;

  void Reset() override;
  /// Ends a block of pitches once it has lasted long enough.
  void Tick(float seconds);

  /// Blocks further pitches for a while.
  void OnHumanPitch();

  int Outs = 0;
  /// The runs of each half; -1 for one that has not been played.
  std::array<int, 6> ScoreTable{};
  bool BlockFlag = false;
  float BlockTimer = 0;
};

}  // namespace Corvane
