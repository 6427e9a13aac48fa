#include <new>

#include "game/GameNolviaHelper.h"
#include "games/CurrentGame.h"
#include "pages/NolviaHelperPanel.h"
#include "platform/Export.h"
#include "zek/common/framework/NetMessage.h"
#include "zek/net/Registration.h"

namespace {

/// Reading the network libraries' registration flags has the loader load them, and run their
/// registrations, before anything here can create their classes by name.
const int registrationsRead =
    zek::readNetRegistrationFlags() +
    zek::nothing(Msg_NetCommand::g_setUpCreator_, Msg_NetCommand::g_registerProperty_);

}  // namespace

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
  return games::destroyCurrentGame();
}
