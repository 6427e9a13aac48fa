#pragma once

#include "zek/core/Api.h"

namespace zek {

/// Holds back extended keys and injected mouse events on the whole desktop, for as long as the
/// calling thread dispatches its messages, as a `System` does. A hook that Windows refuses is tried
/// again by the next call. False only on Linux, which has no such hooks.
ZEKCORE_API bool setUpWindowsHook();

ZEKCORE_API void tearDownWindowsHook();

}  // namespace zek
