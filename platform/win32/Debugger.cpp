#include "platform/Debugger.h"

#include <windows.h>

namespace platform {

bool writeToDebugger(const wchar_t* text) {
  OutputDebugStringW(text);
  return true;
}

}  // namespace platform
