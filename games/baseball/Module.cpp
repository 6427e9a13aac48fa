#include "game/GameBaseBall.h"
#include "games/CurrentGame.h"
#include "platform/Export.h"

/// Makes the game, which the host owns until `DestroyGame`. The start string selects the mode:
/// "0" power, "1" accuracy, "2" hit, "3" match, "5" the novice's task.
extern "C" PLATFORM_EXPORT int CreateGame(Corvane::FMiniGameCommon** game,
                                          const wchar_t* startString) {
  *game = new Corvane::FGameBaseBall(startString);
  return 1;
}

/// Shuts the engine's current game down, and deletes it.
extern "C" PLATFORM_EXPORT int DestroyGame() {
  return games::destroyCurrentGame();
}
