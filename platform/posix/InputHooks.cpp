#include "platform/InputHooks.h"

namespace platform {

bool installInputHooks() {
  return false;
}

void removeInputHooks() {
  // None can have been installed.
}

}  // namespace platform
