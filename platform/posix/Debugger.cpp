#include "platform/Debugger.h"

namespace platform {

bool writeToDebugger(const wchar_t*) {
  return false;
}

}  // namespace platform
