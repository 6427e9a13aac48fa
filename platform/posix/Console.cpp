#include "platform/Console.h"

#include <unistd.h>

#include <cstdio>
#include <string>

#include "platform/Format.h"
#include "platform/Text.h"

namespace platform::console {
namespace {

constexpr std::uint16_t kNormalAttribute = 7;

void print(std::string_view bytes) {
  std::fwrite(bytes.data(), 1, bytes.size(), stdout);
  std::fflush(stdout);
}

bool control(const std::string& sequence) {
  if (!isatty(STDOUT_FILENO)) return false;
  print("\033" + sequence);
  return true;
}

/// A Windows colour has the bits blue, green, red and bright; a terminal swaps blue and red.
int terminalColour(unsigned int colour, int firstCode) {
  constexpr int kBrightOffset = 60;
  const int index = static_cast<int>((colour & 1) << 2 | (colour & 2) | (colour & 4) >> 2);
  return firstCode + index + (colour & 8 ? kBrightOffset : 0);
}

}  // namespace

bool open() {
  return false;
}

void close() {
  // `open` never gives a console to close.
}

void write(std::wstring_view text) {
  print(toUtf8(text));
}

bool setAttribute(std::uint16_t attribute) {
  // Grey on black stands for the terminal's own colours.
  if (attribute == kNormalAttribute) return control("[0m");
  constexpr int kFirstText = 30, kFirstBackground = 40, kOwnBackground = 49;
  const unsigned int background = attribute >> 4 & 15;
  return control(
      format("[%d;%dm", terminalColour(attribute, kFirstText),
             background ? terminalColour(background, kFirstBackground) : kOwnBackground));
}

bool setCursor(std::int16_t x, std::int16_t y) {
  return x >= 0 && y >= 0 && control(format("[%d;%dH", y + 1, x + 1));
}

void setTitle(std::wstring_view title) {
  std::string text = toUtf8(title);
  // A control character would end the title and start a command.
  std::erase_if(text, [](unsigned char c) { return c < ' '; });
  control("]0;" + text + "\a");
}

bool resize(std::int16_t, std::int16_t) {
  return false;
}

std::optional<Screen> screen() {
  return std::nullopt;
}

}  // namespace platform::console
