#include "common/Masked.h"

#include "game/GameBaseBall.h"

namespace Corvane {

int Masked::Mask() {
  const FGameBaseBall* game = GetBaseballGame();
  return game && game->ServerMatchMode ? 0x2B6D49C5 : 0;
}

}  // namespace Corvane
