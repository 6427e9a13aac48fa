#pragma once

#include <array>
#include <cstddef>
#include <vector>

#include "scoring/GameLogic.h"

namespace Corvane {

/// The score sheet of a match. No pitch is ever thrown in one, so it scores nothing.
class FGameLogicMatch final : public FGameLogic {
 public:
  using FGameLogic::FGameLogic;

  void Reset() override;
  /// Ends a block of pitches once it has lasted long enough.
  void Tick(float seconds);

  /// Nothing in the game reads or writes the two counters, the buffer or the words beside the
  /// pitching block; a match starts them over all the same.
  int FirstCount = 0;
  /// Of the half being played.
  int Outs = 0;
  int SecondCount = 0;
  std::vector<std::byte> Buffer;
  /// The runs of each half; -1 for one that has not been played.
  std::array<int, 6> ScoreTable{};
  int BeforeBlock = 0;
  /// While set, a person on the mound cannot pitch.
  int PitchingBlock = 0;
  int AfterBlock = 0;
  float BlockTimer = 0;
  int BlockFlag = 0;
};

}  // namespace Corvane
