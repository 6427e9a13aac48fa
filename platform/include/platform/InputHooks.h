#pragma once

/// Desktop-wide hooks that hold back extended keys and injected mouse events. They run while the
/// installing thread dispatches its messages. Only one library may use them.
namespace platform {

/// Installs whichever is not installed yet. True when both are in place; false when the system
/// refused one, or has no such hooks.
bool installInputHooks();

void removeInputHooks();

}  // namespace platform
