#pragma once

#include <windows.h>

/// A general register of a `CONTEXT`, by its 16-bit name: `REGISTER(ip)` is `Eip` or `Rip`.
#ifdef _WIN64
#define REGISTER(name) R##name
#else
#define REGISTER(name) E##name
#endif

namespace platform {

inline constexpr DWORD kMachineType =
    sizeof(void*) == 8 ? IMAGE_FILE_MACHINE_AMD64 : IMAGE_FILE_MACHINE_I386;

/// The module that holds an address, or null.
inline HMODULE moduleAt(const void* address) {
  HMODULE module = nullptr;
  GetModuleHandleExW(
      GET_MODULE_HANDLE_EX_FLAG_FROM_ADDRESS | GET_MODULE_HANDLE_EX_FLAG_UNCHANGED_REFCOUNT,
      static_cast<const wchar_t*>(address), &module);
  return module;
}

}  // namespace platform
