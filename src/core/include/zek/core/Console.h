#pragma once

#include <cstdint>

#include "zek/core/Api.h"

namespace zek {

/// The console's size and cursor in character cells, and its current text attribute.
struct ConsoleScreenBufferInfo {
  std::int32_t width = 0;
  std::int32_t height = 0;
  std::int32_t cursorX = 0;
  std::int32_t cursorY = 0;
  std::uint16_t attributes = 0;
};

/// The process's console, for any thread. A call gives false when there is none to act on.
class ZEKCORE_API Console {
 public:
  Console() = delete;

  /// Opens a console window and points standard input and output at it.
  static bool alloc();
  static void free();

  /// Sets the colours, as a Windows console attribute: 7 is grey and 14 bright yellow.
  static bool setTextAttribute(unsigned int attribute);

  static void output(const wchar_t* format, ...);
  static bool getScreenBufferInfo(ConsoleScreenBufferInfo& info);
  static bool setCursorPosition(int x, int y);
  static bool setScreenBufferSize(int width, int height);

  /// Always true.
  static bool setTitle(const wchar_t* title);
};

}  // namespace zek
