#include "scoring/GameLogicMatch.h"

#include "game/GameBaseBall.h"

namespace Corvane {

void FGameLogicMatch::Reset() {
  FirstCount = 0;
  Outs = 0;
  SecondCount = 0;
  BeforeBlock = 0;
  PitchingBlock = 0;
  AfterBlock = 0;
  PitchNumber = 1;
  ScoreTable.fill(-1);
  BlockFlag = 0;
}

void FGameLogicMatch::Tick(float seconds) {
  constexpr float kBlockSeconds = 10;
  if (!BlockFlag) return;
  BlockTimer += seconds;
  if (BlockTimer <= kBlockSeconds) return;
  BlockFlag = 0;
  BlockTimer = 0;
}

}  // namespace Corvane
