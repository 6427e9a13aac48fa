#include "zek/core/Console.h"

#include <cstdarg>

#include "platform/Console.h"
#include "platform/Format.h"

namespace zek {

bool Console::alloc() {
  return platform::console::open();
}

void Console::free() {
  platform::console::close();
}

bool Console::setTextAttribute(unsigned int attribute) {
  return platform::console::setAttribute(static_cast<std::uint16_t>(attribute));
}

void Console::output(const wchar_t* format, ...) {
  if (!format) return;
  std::va_list arguments;
  va_start(arguments, format);
  platform::console::write(platform::vformat(format, arguments));
  va_end(arguments);
}

bool Console::getScreenBufferInfo(ConsoleScreenBufferInfo& info) {
  const auto screen = platform::console::screen();
  if (!screen) return false;
  info = {screen->width, screen->height, screen->cursorX, screen->cursorY, screen->attributes};
  return true;
}

bool Console::setCursorPosition(int x, int y) {
  return platform::console::setCursor(static_cast<std::int16_t>(x), static_cast<std::int16_t>(y));
}

bool Console::setScreenBufferSize(int width, int height) {
  return platform::console::resize(static_cast<std::int16_t>(width),
                                   static_cast<std::int16_t>(height));
}

bool Console::setTitle(const wchar_t* title) {
  platform::console::setTitle(title ? title : L"");
  return true;
}

}  // namespace zek
