#pragma once

#include "zek/core/Log.h"

namespace zek::wire {

/// Logs an error with a failing whistle, and gives false.
template <class... Arguments>
bool fail(const wchar_t* format, Arguments... arguments) {
  Log::error(format, arguments...);
  Log::whistle(false);
  return false;
}

}  // namespace zek::wire
