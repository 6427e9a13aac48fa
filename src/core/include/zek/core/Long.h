#pragma once

#include <cstdint>
#include <type_traits>

#include "zek/core/Stream.h"

namespace zek {

/// Behaves as the integer `T`, yet is a type of its own.
template <class T>
class DistinctInteger {
 public:
  constexpr DistinctInteger(T value = 0) : value_(value) {}
  constexpr operator T&() { return value_; }
  constexpr operator T() const { return value_; }

  friend InputStream& operator>>(InputStream& stream, DistinctInteger& number) {
    return stream >> number.value_;
  }
  friend OutputStream& operator<<(OutputStream& stream, const DistinctInteger& number) {
    return stream << number.value_;
  }

 private:
  T value_;
};

/// The member types of the converters "long" and "ulong_t". They have 32 bits on every target, so
/// they are `long` and `unsigned long` only where those are not the 64-bit integers.
using long_t = std::conditional_t<sizeof(long) == 4, long, DistinctInteger<std::int32_t>>;
using ulong_t =
    std::conditional_t<sizeof(long) == 4, unsigned long, DistinctInteger<std::uint32_t>>;

}  // namespace zek
