#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

/// The console behind standard output. On Linux that is the terminal, if there is one; text is
/// also written without one, but never a control sequence.
namespace platform::console {

struct Screen {
  int width = 0;
  int height = 0;
  int cursorX = 0;
  int cursorY = 0;
  std::uint16_t attributes = 0;
};

/// Gives the process a console of its own, as standard input and output. Not on Linux.
bool open();
void close();

void write(std::wstring_view text);

/// `attribute` is a Windows console attribute.
bool setAttribute(std::uint16_t attribute);
bool setCursor(std::int16_t x, std::int16_t y);
void setTitle(std::wstring_view title);

/// Not on Linux, where a terminal's size is its user's to set.
bool resize(std::int16_t width, std::int16_t height);

/// Not on Linux, where a terminal tells neither its colours nor, without taking input, its cursor.
std::optional<Screen> screen();

}  // namespace platform::console
