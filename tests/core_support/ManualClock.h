#pragma once

#include <atomic>

#include "zek/core/Time.h"

namespace test {

/// While it lives, `zek::getTimeTick` moves only when the test says so, on every thread.
class ManualClock {
 public:
  explicit ManualClock(unsigned int start = 1'000'000) {
    now_ = start;
    zek::setTimeTickSource([] { return now_.load(); });
  }
  ManualClock(const ManualClock&) = delete;
  ManualClock& operator=(const ManualClock&) = delete;
  ~ManualClock() { zek::setTimeTickSource(nullptr); }

  void advance(unsigned int ms) { now_ += ms; }

 private:
  static inline std::atomic<unsigned int> now_;
};

}  // namespace test
