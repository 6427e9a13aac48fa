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

/// Dispatches what waits for this thread, as a `System` does on each pass.
void dispatchMessages() {
  MSG message;
  while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) DispatchMessageW(&message);
}

std::string injectEvents() {
  // The hooks belong to this thread, and Windows passes over the low-level hooks of a thread that
  // has not looked at its messages for some seconds, as one that hangs: the earlier tests may well
  // have taken that long.
  dispatchMessages();
  keybd_event(VK_F20, 0, KEYEVENTF_KEYUP, 0);
  keybd_event(VK_RCONTROL, 0, KEYEVENTF_KEYUP | KEYEVENTF_EXTENDEDKEY, 0);
  mouse_event(MOUSEEVENTF_WHEEL, 0, 0, WHEEL_DELTA, 0);
  // Where the hooks are called through the queue rather than within the injecting call.
  dispatchMessages();
  return std::exchange(arrived, {});
}

TEST(WindowsHook, HoldsBackExtendedKeysAndInjectedMouseEventsWhileItIsSetUp) {
  const HMODULE self = GetModuleHandleW(nullptr);
  const HHOOK keyboard = SetWindowsHookExW(WH_KEYBOARD_LL, witness, self, 0);
  const HHOOK mouse = SetWindowsHookExW(WH_MOUSE_LL, witness, self, 0);
  ASSERT_TRUE(keyboard && mouse) << "Windows refused the witness hooks: " << GetLastError();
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
