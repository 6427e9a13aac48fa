#include <new>

#include "corvane/Root.h"
#include "game/GameNolviaHelper.h"
#include "pages/NolviaHelperPanel.h"
#include "platform/Export.h"

namespace Corvane {

/// The GUI file names the panel by its class. The class leaves the engine's list as the module
/// is unloaded.
CORVANE_DEFINE_CLASS(WNolviaHelperPanel, WPanel)

}  // namespace Corvane

/// Makes the helper's game, which the host owns until `DestroyGame`; null when there is no memory.
extern "C" PLATFORM_EXPORT int CreateGame(Corvane::FMiniGameCommon** game,
                                          const wchar_t* startString) {
  *game = new (std::nothrow) Corvane::FGameNolviaHelper(startString);
  return 1;
}

/// Shuts the engine's current game down, and deletes it.
extern "C" PLATFORM_EXPORT int DestroyGame() {
  Corvane::FMiniGameCommon* game = Corvane::GRoot.GetGame();
  if (game) game->OnShutdown();
  delete game;
  return 1;
}
