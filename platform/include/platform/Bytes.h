#pragma once

#include <bit>
#include <concepts>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <type_traits>

/// Integers in a stated byte order, at any alignment, small copies, and large copies and fills
/// around the cache.
namespace platform {

template <std::integral T>
constexpr T loadLittle(const std::uint8_t* bytes) {
  std::uint64_t value = 0;
  // Inside a caller's loop the compiler does not merge the bytes into one load by itself.
  if (std::endian::native == std::endian::little && !std::is_constant_evaluated()) {
    std::memcpy(&value, bytes, sizeof(T));
    return static_cast<T>(value);
  }
#pragma GCC unroll 8
  for (std::size_t i = 0; i < sizeof(T); ++i) value |= std::uint64_t{bytes[i]} << (8 * i);
  return static_cast<T>(value);
}

template <std::integral T>
constexpr T loadBig(const std::uint8_t* bytes) {
  std::uint64_t value = 0;
#pragma GCC unroll 8
  for (std::size_t i = 0; i < sizeof(T); ++i) value = value << 8 | bytes[i];
  return static_cast<T>(value);
}

template <std::integral T>
constexpr void storeLittle(std::uint8_t* bytes, T value) {
#pragma GCC unroll 8
  for (std::size_t i = 0; i < sizeof(T); ++i) {
    bytes[i] = static_cast<std::uint8_t>(static_cast<std::uint64_t>(value) >> (8 * i));
  }
}

template <std::integral T>
constexpr void storeBig(std::uint8_t* bytes, T value) {
#pragma GCC unroll 8
  for (std::size_t i = 0; i < sizeof(T); ++i) {
    bytes[sizeof(T) - 1 - i] =
        static_cast<std::uint8_t>(static_cast<std::uint64_t>(value) >> (8 * i));
  }
}

/// Copies `size` bytes between places that do not overlap, with a few loads and stores of fixed
/// width, the last two overlapping the first: for the few dozen bytes of a small command, a call
/// of the C library costs more than the copy.
inline void copyFew(std::uint8_t* to, const std::uint8_t* from, std::size_t size) {
  const auto copyEnds = [&]<std::size_t kWidth>() {
    std::memcpy(to, from, kWidth);
    std::memcpy(to + size - kWidth, from + size - kWidth, kWidth);
  };
  if (size > 64) {
    std::memcpy(to, from, size);
  } else if (size > 32) {
    copyEnds.template operator()<32>();
  } else if (size > 16) {
    copyEnds.template operator()<16>();
  } else if (size > 8) {
    copyEnds.template operator()<8>();
  } else if (size >= 4) {
    copyEnds.template operator()<4>();
  } else if (size > 0) {
    to[0] = from[0];
    to[size / 2] = from[size / 2];
    to[size - 1] = from[size - 1];
  }
}

/// Whether the processor reports SSE, by which the block routines choose to copy around the cache.
bool hasSse();

/// Copy and fill `size` bytes in 16-byte stores that bypass the cache, for blocks so large that
/// they would push most of it out anyway; the C library takes the bytes up to the destination's
/// first 16-byte boundary and the last few. The two blocks of a copy must not overlap.
void copyAroundCache(void* to, const void* from, std::size_t size);
void fillAroundCache(void* to, int value, std::size_t size);

}  // namespace platform
