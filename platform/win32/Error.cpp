#include "platform/Error.h"

#include <windows.h>

namespace platform {

int lastError() {
  return static_cast<int>(GetLastError());
}

std::wstring errorText(int code) {
  wchar_t* message = nullptr;
  const DWORD length = FormatMessageW(
      FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS | FORMAT_MESSAGE_ALLOCATE_BUFFER,
      nullptr, code, MAKELANGID(LANG_NEUTRAL, SUBLANG_DEFAULT),
      reinterpret_cast<wchar_t*>(&message), 0, nullptr);
  if (length == 0) return {};
  std::wstring text(message, length);
  LocalFree(message);
  text.erase(text.find_last_not_of(L"\r\n") + 1);
  return text;
}

}  // namespace platform
