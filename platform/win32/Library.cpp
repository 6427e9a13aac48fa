#include "platform/Library.h"

#include <windows.h>

#include <system_error>

#include "platform/Text.h"

namespace platform {

std::filesystem::path programPath() {
  constexpr DWORD kLongestPath = 32768;
  std::wstring path(kLongestPath, L'\0');
  path.resize(GetModuleFileNameW(nullptr, path.data(), kLongestPath));
  return path;
}

Library::Library(std::wstring_view name) {
  const std::filesystem::path file = toPath(name);
  handle_ = LoadLibraryW(file.c_str());
  if (handle_) return;
  const DWORD code = GetLastError();
  error_ = toUtf8(name) + ": " + std::system_category().message(static_cast<int>(code));
  SetLastError(code);
}

void* Library::findSymbol(const char* name) const {
  if (!handle_) return nullptr;
  return reinterpret_cast<void*>(GetProcAddress(static_cast<HMODULE>(handle_), name));
}

void Library::unload() {
  FreeLibrary(static_cast<HMODULE>(handle_));
}

}  // namespace platform
