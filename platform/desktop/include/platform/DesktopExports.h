#pragma once

#include <cstdint>

#include "platform/Export.h"

#ifdef ZEKDESKTOP_BUILD
#define ZEKDESKTOP_API PLATFORM_EXPORT
#else
#define ZEKDESKTOP_API PLATFORM_IMPORT
#endif

/// The plain functions of zekdesktop, the library through which programs see the user's desktop:
/// other processes, top-level windows, the shell and the registry. "platform/Desktop.h" wraps and
/// explains them.
extern "C" {

/// What a visitor is given lasts for that call only. A visitor of windows gives false to stop.
using ZekDesktopProcessVisitor = void(const wchar_t* exeName, std::uint32_t id, void* context);
using ZekDesktopWindowVisitor = bool(const wchar_t* title, void* context);

ZEKDESKTOP_API bool zekdesktop_enumerate_processes(ZekDesktopProcessVisitor* visit, void* context);
ZEKDESKTOP_API bool zekdesktop_terminate_process(std::uint32_t id, std::uint32_t exitCode);

ZEKDESKTOP_API void zekdesktop_enumerate_windows(ZekDesktopWindowVisitor* visit, void* context);
ZEKDESKTOP_API bool zekdesktop_find_window(const wchar_t* title);

ZEKDESKTOP_API std::intptr_t zekdesktop_shell_open(const wchar_t* verb, const wchar_t* file,
                                                   const wchar_t* parameters);

/// Shows a folder in the system's file manager.
ZEKDESKTOP_API std::intptr_t zekdesktop_open_folder(const wchar_t* folder);

/// Writes at most `room` units, the terminator among them. False when it cannot be read.
ZEKDESKTOP_API bool zekdesktop_read_machine_text(const wchar_t* key, const wchar_t* value,
                                                 wchar_t* out, int room);

/// False when the system cannot tell; else `answer` says whether this is a 32-bit process on a
/// 64-bit Windows.
ZEKDESKTOP_API bool zekdesktop_is_wow64(bool* answer);
}
