#include "zek/core/WindowsHook.h"

#include "platform/InputHooks.h"

namespace zek {

bool setUpWindowsHook() {
  return platform::installInputHooks();
}

void tearDownWindowsHook() {
  platform::removeInputHooks();
}

}  // namespace zek
