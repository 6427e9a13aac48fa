#pragma once

#include <cstdint>

namespace platform {

/// Milliseconds of a steady clock. The count wraps after about 49 days.
std::uint32_t millisecondTick();

/// Makes the tick and every sleep precise to about a millisecond, for the rest of the process.
void useFineTimer();

/// UTC minus the machine's standard time, in seconds.
int standardTimeBias();

}  // namespace platform
