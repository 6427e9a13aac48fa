#pragma once

#include <cstdint>

/// Sums of numbers that came from a peer, which wrap around where they would overflow.
namespace zek::wire {

constexpr std::int32_t wrappingAdd(std::int32_t a, std::int32_t b) {
  return static_cast<std::int32_t>(std::int64_t{a} + b);
}

constexpr std::int32_t wrappingSubtract(std::int32_t a, std::int32_t b) {
  return static_cast<std::int32_t>(std::int64_t{a} - b);
}

}  // namespace zek::wire
