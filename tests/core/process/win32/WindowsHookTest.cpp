#include "zek/core/WindowsHook.h"

#include <gtest/gtest.h>
#include <windows.h>

#include <string>
#include <utility>

namespace zek {
namespace {

std::string arrived;

/// Stands behind the hooks under test, and keeps the test's events from the desktop.
LRESULT CALLBACK witness(int, WPARAM message, LPARAM record) {
  if (message != WM_KEYUP) {
    arrived += "mouse ";
  } else {
    const DWORD flags = reinterpret_cast<const KBDLLHOOKSTRUCT*>(record)->flags;
    arrived += flags & LLKHF_EXTENDED ? "extended " : "plain ";
  }
  return 1;
}

std::string injectEvents() {
  keybd_event(VK_F20, 0, KEYEVENTF_KEYUP, 0);
  keybd_event(VK_RCONTROL, 0, KEYEVENTF_KEYUP | KEYEVENTF_EXTENDEDKEY, 0);
  mouse_event(MOUSEEVENTF_WHEEL, 0, 0, WHEEL_DELTA, 0);
  return std::exchange(arrived, {});
}

TEST(WindowsHook, HoldsBackExtendedKeysAndInjectedMouseEventsWhileItIsSetUp) {
  const HMODULE self = GetModuleHandleW(nullptr);
  const HHOOK keyboard = SetWindowsHookExW(WH_KEYBOARD_LL, witness, self, 0);
  const HHOOK mouse = SetWindowsHookExW(WH_MOUSE_LL, witness, self, 0);
  for (int round = 0; round < 2; ++round) {
    tearDownWindowsHook();
    EXPECT_EQ(injectEvents(), "plain extended mouse ");
    EXPECT_TRUE(setUpWindowsHook() && setUpWindowsHook());
    EXPECT_EQ(injectEvents(), "plain ");
  }
  tearDownWindowsHook();
  UnhookWindowsHookEx(keyboard);
  UnhookWindowsHookEx(mouse);
}

}  // namespace
}  // namespace zek
