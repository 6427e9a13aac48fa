#include "corvane/Clock.h"

#include <atomic>
#include <cmath>

namespace Corvane {
namespace {

constexpr double kMicrosecondsPerSecond = 1e6;

// Above 0, since a sample stamped with 0 counts as no sample.
std::atomic<std::int64_t> microseconds = 1'000'000'000;

}  // namespace

double appGetTime() {
  return static_cast<double>(microseconds) / kMicrosecondsPerSecond;
}

double appGetHightSystemTime() {
  return appGetTime();
}

std::int64_t appGetTimeTick() {
  return microseconds / 1000;
}

void appSetTime(double seconds) {
  microseconds = std::llround(seconds * kMicrosecondsPerSecond);
}

void appAdvanceTime(double seconds) {
  microseconds += std::llround(seconds * kMicrosecondsPerSecond);
}

}  // namespace Corvane
