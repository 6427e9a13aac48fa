#include "platform/Thread.h"

#include <windows.h>

namespace platform {

std::uint32_t currentThreadId() {
  return GetCurrentThreadId();
}

bool dispatchWindowMessage() {
  MSG message;
  if (!PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) return false;
  TranslateMessage(&message);
  DispatchMessageW(&message);
  return true;
}

}  // namespace platform
