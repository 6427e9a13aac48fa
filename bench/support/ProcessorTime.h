#pragma once

#include <time.h>

#include <functional>
#include <memory>

#include "support/Ratio.h"

namespace bench {

/// The processor time that the calling thread has used, in seconds, system time included.
inline double threadProcessorSeconds() {
  timespec now{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
  return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) * 1e-9;
}

/// Like `secondsPerCall`, in the processor time of the calling thread rather than the time that
/// passes: for work on one thread that never waits, whose cost then leaves out the slices that
/// the system gives to other programs meanwhile. Work that waits must not be measured by it.
inline Sample processorSecondsPerCall(std::function<void()> work, double minimumSeconds = 0.02) {
  auto calls = std::make_shared<long>(0);
  return [work = std::move(work), minimumSeconds, calls] {
    const auto timeOf = [&](long count) {
      const double start = threadProcessorSeconds();
      for (long i = 0; i < count; ++i) work();
      return threadProcessorSeconds() - start;
    };
    if (*calls > 0) return timeOf(*calls) / static_cast<double>(*calls);
    for (long count = 1;; count *= 2) {
      const double seconds = timeOf(count);
      if (seconds >= minimumSeconds) {
        *calls = count;
        return seconds / static_cast<double>(count);
      }
    }
  };
}

}  // namespace bench
