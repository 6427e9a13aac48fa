#pragma once

#include "zek/core/Api.h"

namespace zek {

/// Holds back extended keys and injected mouse events on the whole desktop, for as long as the
/// calling thread dispatches its messages, as a `System` does. True when both hooks are in place.
/// False when Windows refused one, which the next call tries again, and always on Linux, which has
/// no such hooks.
ZEKCORE_API bool setUpWindowsHook();

ZEKCORE_API void tearDownWindowsHook();

}  // namespace zek
