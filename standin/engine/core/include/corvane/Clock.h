#pragma once

#include <cstdint>

#include "corvane/CoreApi.h"

/// The engine's one clock. It starts at 1000 s and moves only when it is stepped, by whole
/// microseconds. Any thread may use it.
namespace Corvane {

/// Seconds.
QXCORE_API double appGetTime();
QXCORE_API double appGetHightSystemTime();

/// Milliseconds.
QXCORE_API std::int64_t appGetTimeTick();

QXCORE_API void appSetTime(double seconds);
QXCORE_API void appAdvanceTime(double seconds);

}  // namespace Corvane
