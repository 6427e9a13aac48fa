#pragma once

#include "zek/core/Console.h"

namespace zek {

/// Prints a registry's notice about `name` on the console, in bright yellow.
inline void printNotice(const wchar_t* format, const wchar_t* name) {
  constexpr unsigned int kBrightYellow = 14;
  constexpr unsigned int kGrey = 7;
  Console::setTextAttribute(kBrightYellow);
  Console::output(format, name);
  Console::setTextAttribute(kGrey);
}

}  // namespace zek
