#pragma once

#include <chrono>
#include <thread>

namespace test {

/// Polls until `done()` holds; false when it never did. The limit is generous, since only a
/// failing test reaches it.
template <class Condition>
bool waitUntil(Condition done, std::chrono::milliseconds limit = std::chrono::seconds(60)) {
  const auto deadline = std::chrono::steady_clock::now() + limit;
  while (!done()) {
    if (std::chrono::steady_clock::now() > deadline) return false;
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  return true;
}

/// Runs `tick()` before each look at `done()`, as `waitUntil` looks.
template <class Step, class Condition>
bool tickUntil(Step tick, Condition done,
               std::chrono::milliseconds limit = std::chrono::seconds(60)) {
  return waitUntil(
      [&] {
        tick();
        return done();
      },
      limit);
}

}  // namespace test
