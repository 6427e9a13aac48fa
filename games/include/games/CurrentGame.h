#pragma once

#include "corvane/Root.h"

namespace games {

/// What every game module's `DestroyGame` does: shuts the engine's current game down, and deletes
/// it. Each module still exports a `DestroyGame` of its own, since the host finds it by name.
inline int destroyCurrentGame() {
  Corvane::FMiniGameCommon* game = Corvane::GRoot.GetGame();
  if (game) game->OnShutdown();
  delete game;
  return 1;
}

}  // namespace games
