#pragma once

#include <bit>
#include <concepts>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <type_traits>

/// Integers in a stated byte order, at any alignment.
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

}  // namespace platform
