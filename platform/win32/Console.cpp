#include "platform/Console.h"

#include <windows.h>

#include <cstdio>
#include <string>

namespace platform::console {
namespace {

HANDLE output() {
  return GetStdHandle(STD_OUTPUT_HANDLE);
}

}  // namespace

bool open() {
  if (!AllocConsole()) return false;
  std::freopen("CONIN$", "r+t", stdin);
  std::freopen("CONOUT$", "w+t", stdout);
  return true;
}

void close() {
  FreeConsole();
}

void write(std::wstring_view text) {
  DWORD written = 0;
  WriteConsoleW(output(), text.data(), static_cast<DWORD>(text.size()), &written, nullptr);
}

bool setAttribute(std::uint16_t attribute) {
  return SetConsoleTextAttribute(output(), attribute);
}

bool setCursor(std::int16_t x, std::int16_t y) {
  return SetConsoleCursorPosition(output(), COORD{x, y});
}

void setTitle(std::wstring_view title) {
  SetConsoleTitleW(std::wstring(title).c_str());
}

bool resize(std::int16_t width, std::int16_t height) {
  return SetConsoleScreenBufferSize(output(), COORD{width, height});
}

std::optional<Screen> screen() {
  CONSOLE_SCREEN_BUFFER_INFO info;
  if (!GetConsoleScreenBufferInfo(output(), &info)) return std::nullopt;
  return Screen{info.dwSize.X, info.dwSize.Y, info.dwCursorPosition.X, info.dwCursorPosition.Y,
                info.wAttributes};
}

}  // namespace platform::console
