#include "platform/Library.h"

#include <windows.h>

#include <cstdint>
#include <cstring>
#include <system_error>

#include "platform/Text.h"

namespace platform {

std::filesystem::path programPath() {
  constexpr DWORD kLongestPath = 32768;
  std::wstring path(kLongestPath, L'\0');
  path.resize(GetModuleFileNameW(nullptr, path.data(), kLongestPath));
  return path;
}

const void* functionCode(const void* function) {
  // The linker's jump is "jmp [slot]": the slot holds the address that the loader filled in. On
  // x86-64 the slot is given relative to the end of the instruction, on x86 as an address.
  constexpr unsigned char kIndirectJump[] = {0xFF, 0x25};
  const auto* code = static_cast<const unsigned char*>(function);
  if (!code || std::memcmp(code, kIndirectJump, sizeof kIndirectJump) != 0) return function;
  std::int32_t operand = 0;
  std::memcpy(&operand, code + sizeof kIndirectJump, sizeof operand);
#ifdef _WIN64
  const auto* slot = code + sizeof kIndirectJump + sizeof operand + operand;
#else
  const auto* slot = reinterpret_cast<const unsigned char*>(static_cast<std::uint32_t>(operand));
#endif
  const void* target = nullptr;
  std::memcpy(&target, slot, sizeof target);
  return target;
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
