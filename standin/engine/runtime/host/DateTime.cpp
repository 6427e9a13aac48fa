#include "corvane/DateTime.h"

#include <chrono>

#include "corvane/Clock.h"

namespace Corvane {

std::int64_t FDateTime::GetTickCount() {
  return static_cast<std::int64_t>(appGetTime());
}

FString FDateTime::FormatString(std::int64_t ticks) {
  using namespace std::chrono;
  const sys_seconds moment{seconds(ticks)};
  const auto midnight = floor<days>(moment);
  const year_month_day date(midnight);
  const hh_mm_ss time(moment - midnight);
  return FString::Printf(L"%04d-%02u-%02u %02d:%02d:%02d", int{date.year()}, unsigned{date.month()},
                         unsigned{date.day()}, static_cast<int>(time.hours().count()),
                         static_cast<int>(time.minutes().count()),
                         static_cast<int>(time.seconds().count()));
}

}  // namespace Corvane
