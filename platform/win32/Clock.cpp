#include "platform/Clock.h"

#include <time.h>
#include <windows.h>

#include <mmsystem.h>

namespace platform {

std::uint32_t millisecondTick() {
  return timeGetTime();
}

void useFineTimer() {
  timeBeginPeriod(1);
}

int standardTimeBias() {
  _tzset();
  return _timezone;
}

}  // namespace platform
