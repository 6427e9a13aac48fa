#pragma once

#include <cstdint>

/// A 30-bit number in one to four bytes, most significant first. The top two bits of the first byte
/// give the number of bytes that follow it.
namespace zek::wire::count30 {

constexpr std::uint32_t kMask = 0x3FFFFFFF;

constexpr int sizeOf(std::uint32_t value) {
  value &= kMask;
  return value <= 0x3F ? 1 : value <= 0x3FFF ? 2 : value <= 0x3FFFFF ? 3 : 4;
}

constexpr int sizeFromFirstByte(std::uint8_t first) {
  return 1 + (first >> 6);
}

/// Gives the end of what it stored.
constexpr std::uint8_t* store(std::uint8_t* bytes, std::uint32_t value) {
  const int size = sizeOf(value);
  // The size goes into the two bits above the number, which it leaves free, so that each byte is
  // stored once.
  value = (value & kMask) | static_cast<std::uint32_t>(size - 1) << (8 * size - 2);
  for (int i = size - 1; i >= 0; --i, value >>= 8) bytes[i] = static_cast<std::uint8_t>(value);
  return bytes + size;
}

constexpr std::uint32_t load(const std::uint8_t* bytes) {
  std::uint32_t value = bytes[0] & 0x3F;
  for (int i = 1; i < sizeFromFirstByte(bytes[0]); ++i) value = value << 8 | bytes[i];
  return value;
}

}  // namespace zek::wire::count30
