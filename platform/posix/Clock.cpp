#include "platform/Clock.h"

#include <time.h>

namespace platform {

std::uint32_t millisecondTick() {
  timespec now{};
  clock_gettime(CLOCK_MONOTONIC, &now);
  return static_cast<std::uint32_t>(now.tv_sec * 1000 + now.tv_nsec / 1'000'000);
}

void useFineTimer() {
  // The timers here are always finer than that.
}

int standardTimeBias() {
  tzset();
  return static_cast<int>(timezone);
}

}  // namespace platform
