#include <windows.h>

#include <shellapi.h>
#include <tlhelp32.h>

#include "platform/DesktopExports.h"

namespace {

constexpr int kTitleRoom = 512;

struct WindowWalk {
  ZekDesktopWindowVisitor* visit;
  void* context;
};

BOOL CALLBACK visitWindow(HWND window, LPARAM parameter) {
  const auto& walk = *reinterpret_cast<const WindowWalk*>(parameter);
  wchar_t title[kTitleRoom] = {};
  GetWindowTextW(window, title, kTitleRoom);
  return walk.visit(title, walk.context);
}

}  // namespace

bool zekdesktop_enumerate_processes(ZekDesktopProcessVisitor* visit, void* context) {
  const HANDLE snapshot = CreateToolhelp32Snapshot(TH32CS_SNAPPROCESS, 0);
  if (snapshot == INVALID_HANDLE_VALUE) return false;
  PROCESSENTRY32W entry = {};
  entry.dwSize = sizeof entry;
  for (BOOL more = Process32FirstW(snapshot, &entry); more;
       more = Process32NextW(snapshot, &entry)) {
    visit(entry.szExeFile, entry.th32ProcessID, context);
  }
  CloseHandle(snapshot);
  return true;
}

bool zekdesktop_terminate_process(std::uint32_t id, std::uint32_t exitCode) {
  const HANDLE process = OpenProcess(PROCESS_ALL_ACCESS, FALSE, id);
  if (!process) return false;
  const bool ended = TerminateProcess(process, exitCode);
  CloseHandle(process);
  return ended;
}

void zekdesktop_enumerate_windows(ZekDesktopWindowVisitor* visit, void* context) {
  WindowWalk walk = {visit, context};
  EnumWindows(visitWindow, reinterpret_cast<LPARAM>(&walk));
}

bool zekdesktop_find_window(const wchar_t* title) {
  return FindWindowW(nullptr, title) != nullptr;
}

std::intptr_t zekdesktop_shell_open(const wchar_t* verb, const wchar_t* file,
                                    const wchar_t* parameters) {
  const HINSTANCE result = ShellExecuteW(nullptr, verb, file, *parameters ? parameters : nullptr,
                                         nullptr, SW_SHOWNORMAL);
  return reinterpret_cast<std::intptr_t>(result);
}

std::intptr_t zekdesktop_open_folder(const wchar_t* folder) {
  return zekdesktop_shell_open(L"open", L"explorer.exe", folder);
}

bool zekdesktop_read_machine_text(const wchar_t* key, const wchar_t* value, wchar_t* out,
                                  int room) {
  HKEY opened = nullptr;
  if (RegOpenKeyExW(HKEY_LOCAL_MACHINE, key, 0, KEY_READ, &opened) != ERROR_SUCCESS) return false;
  DWORD type = 0;
  DWORD size = static_cast<DWORD>((room - 1) * sizeof(wchar_t));
  const LONG status =
      RegQueryValueExW(opened, value, nullptr, &type, reinterpret_cast<BYTE*>(out), &size);
  RegCloseKey(opened);
  if (status != ERROR_SUCCESS || (type != REG_SZ && type != REG_EXPAND_SZ)) return false;
  out[size / sizeof(wchar_t)] = 0;
  return true;
}

bool zekdesktop_is_wow64(bool* answer) {
  using IsWow64Function = BOOL(WINAPI*)(HANDLE, PBOOL);
  const auto isWow64Process = reinterpret_cast<IsWow64Function>(
      reinterpret_cast<void*>(GetProcAddress(GetModuleHandleW(L"kernel32"), "IsWow64Process")));
  if (!isWow64Process) return false;
  BOOL wow64 = FALSE;
  isWow64Process(GetCurrentProcess(), &wow64);
  *answer = wow64 != FALSE;
  return true;
}
