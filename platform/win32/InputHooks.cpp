#include "platform/InputHooks.h"

#include <windows.h>

#include <utility>

#include "win32/Processor.h"

namespace platform {
namespace {

constexpr LRESULT kHeldBack = 1;

HHOOK keyboardHook = nullptr;
HHOOK mouseHook = nullptr;

LRESULT CALLBACK keyboardHookProc(int code, WPARAM message, LPARAM record) {
  // Unlike the mouse hook, this one lets injected events pass.
  if (reinterpret_cast<const KBDLLHOOKSTRUCT*>(record)->flags & LLKHF_EXTENDED) return kHeldBack;
  return CallNextHookEx(keyboardHook, code, message, record);
}

LRESULT CALLBACK mouseHookProc(int code, WPARAM message, LPARAM record) {
  if (reinterpret_cast<const MSLLHOOKSTRUCT*>(record)->flags & LLMHF_INJECTED) return kHeldBack;
  return CallNextHookEx(mouseHook, code, message, record);
}

}  // namespace

// The three hook functions are linked, not looked up when the library loads: every Windows that
// runs it has them, so a look-up could only ever find them.
bool installInputHooks() {
  const HMODULE self = moduleAt(&keyboardHook);
  if (!keyboardHook) keyboardHook = SetWindowsHookExW(WH_KEYBOARD_LL, keyboardHookProc, self, 0);
  if (!mouseHook) mouseHook = SetWindowsHookExW(WH_MOUSE_LL, mouseHookProc, self, 0);
  return keyboardHook && mouseHook;
}

void removeInputHooks() {
  for (HHOOK* hook : {&keyboardHook, &mouseHook}) {
    if (*hook) UnhookWindowsHookEx(std::exchange(*hook, nullptr));
  }
}

}  // namespace platform
