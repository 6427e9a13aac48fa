#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "platform/DesktopExports.h"

/// The user's desktop as Windows has it. Linux has neither window titles nor a registry, so there
/// none is found.
namespace platform {

struct ProcessEntry {
  /// The program's file name, such as "adb.exe".
  std::wstring exeName;
  std::uint32_t id = 0;
};

/// The processes of the machine; nothing when they cannot be listed.
inline std::vector<ProcessEntry> listProcesses() {
  std::vector<ProcessEntry> found;
  zekdesktop_enumerate_processes(
      [](const wchar_t* name, std::uint32_t id, void* list) {
        static_cast<std::vector<ProcessEntry>*>(list)->push_back({name, id});
      },
      &found);
  return found;
}

/// Ends a process at once, whoever started it.
inline bool terminateProcess(std::uint32_t id, std::uint32_t exitCode) {
  return zekdesktop_terminate_process(id, exitCode);
}

/// Whether some top-level window's title, read up to 511 characters, contains `part`. The walk
/// stops at the first.
inline bool hasWindowTitled(const std::wstring& part) {
  struct Search {
    const std::wstring& part;
    bool found = false;
  } search{part};
  zekdesktop_enumerate_windows(
      [](const wchar_t* title, void* context) {
        auto& search = *static_cast<Search*>(context);
        search.found = std::wstring_view(title).find(search.part) != std::wstring_view::npos;
        return !search.found;
      },
      &search);
  return search.found;
}

/// Whether a top-level window has exactly this title.
inline bool hasWindowOfTitle(const std::wstring& title) {
  return zekdesktop_find_window(title.c_str());
}

/// Has the shell open a file, folder or address as the user would, shown normally. The result is
/// the shell's: above 32 means success.
inline std::intptr_t shellOpen(const std::wstring& file, const std::wstring& parameters = {}) {
  return zekdesktop_shell_open(L"open", file.c_str(), parameters.c_str());
}

/// Shows a folder in the system's file manager; above 32 means success.
inline std::intptr_t openFolder(const std::wstring& folder) {
  return zekdesktop_open_folder(folder.c_str());
}

/// A text value of a key under the local machine's hive, read as at most 255 units.
inline std::optional<std::wstring> readMachineText(const std::wstring& key,
                                                   const std::wstring& value) {
  wchar_t text[256] = {};
  if (!zekdesktop_read_machine_text(key.c_str(), value.c_str(), text, 256)) return std::nullopt;
  return std::wstring(text);
}

/// Nothing when the system cannot tell.
inline std::optional<bool> isWow64() {
  bool answer = false;
  if (!zekdesktop_is_wow64(&answer)) return std::nullopt;
  return answer;
}

}  // namespace platform
