#pragma once

#include <gtest/gtest.h>

#include "standin/HelperDesk.h"

namespace test {

inline constexpr const wchar_t* kEmulatorWindow = L"逍遥模拟器";
inline constexpr const wchar_t* kInstallKey =
    L"SOFTWARE\\Wow6432Node\\Microsoft\\Windows\\CurrentVersion\\Uninstall\\MEmu";
inline constexpr const char* kCheck = "shell cat /data/data/com.nolvia.p3.xiaoyao";
inline constexpr const char* kAppMissing =
    "/data/data/com.nolvia.p3.xiaoyao: No such file or directory";
inline constexpr const char* kAppThere = "/data/data/com.nolvia.p3.xiaoyao: Is a directory";

/// With the emulator installed and running, goes from the entrance to the adb connection.
inline bool reachConnectAdb(standin::HelperDesk& desk) {
  desk.desktop.setMachineText(kInstallKey, L"InstallLocation", L"C:\\Microvirt");
  desk.desktop.openWindow(kEmulatorWindow);
  if (!desk.start() || !desk.frames(0.1f) || !desk.press(L"emulator")) return false;
  // Frame by frame, since adb may not answer the check that the state begins with.
  for (int frame = 0; frame < 200; ++frame) {
    if (desk.countLog(L"FGameNolviaStateConnectAdb::Enter") > 0) return true;
    if (!desk.frames(Corvane::FEngine::kFrameSeconds / 2)) return false;
  }
  return false;
}

/// Waits until adb has been called that many times; else says what adb and the helper did.
testing::AssertionResult awaitCalls(const standin::HelperDesk& desk, std::size_t count);

}  // namespace test
