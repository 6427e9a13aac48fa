#pragma once

#include <cstdint>

namespace platform {

/// The 15-bit generator that stands for `rand`, so that a seed gives one sequence on every target.
/// One thread at a time may use an instance.
class Random {
 public:
  static constexpr int kMax = 0x7FFF;

  constexpr explicit Random(std::uint32_t seed = 1) : state_(seed) {}

  constexpr void seed(std::uint32_t seed) { state_ = seed; }

  /// The next number, from 0 to `kMax`.
  constexpr int next() {
    state_ = state_ * 214013u + 2531011u;
    return static_cast<int>(state_ >> 16) & kMax;
  }

 private:
  std::uint32_t state_;
};

}  // namespace platform
