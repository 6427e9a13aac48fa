#pragma once

#include <cstdint>
#include <cstdio>
#include <string>
#include <string_view>

#include "support/Hex.h"

/// Payloads built by hand in the packagers' encodings, with no field list involved, to compare
/// with what the field lists write.
namespace test {

class HandMade {
 public:
  HandMade& u8(std::uint8_t value) {
    bytes_.push_back(value);
    return *this;
  }

  HandMade& u16(std::uint16_t value) { return u8(value >> 8).u8(value & 0xFF); }

  HandMade& i32(std::int64_t value) {
    const auto bits = static_cast<std::uint32_t>(value);
    return u16(bits >> 16).u16(bits & 0xFFFF);
  }

  /// A count of UTF-16 units in one or two bytes, then the units, low byte first.
  HandMade& text(std::u16string_view units) {
    if (units.size() < 0x40) {
      u8(static_cast<std::uint8_t>(units.size()));
    } else {
      u16(static_cast<std::uint16_t>(0x4000 | units.size()));
    }
    for (const char16_t unit : units) u8(unit & 0xFF).u8(unit >> 8);
    return *this;
  }

  /// Six decimals behind a length byte.
  HandMade& real(double value) {
    char digits[64];
    const int length = std::snprintf(digits, sizeof digits, "%f", value);
    u8(static_cast<std::uint8_t>(length));
    for (int index = 0; index < length; ++index) u8(static_cast<std::uint8_t>(digits[index]));
    return *this;
  }

  HandMade& raw(std::string_view hexText) {
    for (const std::uint8_t byte : fromHex(hexText)) u8(byte);
    return *this;
  }

  /// `count` copies of what `part` appends.
  template <class Part>
  HandMade& times(int count, Part part) {
    for (int index = 0; index < count; ++index) part(*this, index);
    return *this;
  }

  const Bytes& bytes() const { return bytes_; }
  std::string hex() const { return toHex(bytes_); }

 private:
  Bytes bytes_;
};

}  // namespace test
