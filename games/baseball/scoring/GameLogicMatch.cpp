#include "scoring/GameLogicMatch.h"

#include "game/GameBaseBall.h"

namespace Corvane {

void FGameLogicMatch::Reset() {
  PitchNumber = 1;
  Outs = 0;
  ScoreTable.fill(-1);
  BlockFlag = false;
}

void FGameLogicMatch::Tick(float seconds) {
  constexpr float kBlockSeconds = 10;
  if (!BlockFlag) return;
  BlockTimer += seconds;
  if (BlockTimer <= kBlockSeconds) return;
  BlockFlag = false;
  BlockTimer = 0;
}

void FGameLogicMatch::OnHumanPitch() {
  BlockFlag = true;
  BlockTimer = 0;
}

}  // namespace Corvane
