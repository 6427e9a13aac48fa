#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <limits>
#include <string_view>
#include <type_traits>

/// What the formatter and the scanner share: the pieces of a `%` conversion.
namespace platform::conversion {

/// The size prefix, by its Windows meaning.
enum class Size { kPlain, kByte, kShort, kLong, kLongDouble, k64 };

template <class Char>
constexpr bool isDigit(Char unit) {
  return unit >= '0' && unit <= '9';
}

/// Steps over `prefix` when the text starts with it.
template <class Char>
bool take(const Char*& text, std::string_view prefix) {
  for (std::size_t i = 0; i < prefix.size(); ++i) {
    if (text[i] != prefix[i]) return false;
  }
  text += prefix.size();
  return true;
}

/// Steps over a width or a precision; 0 when there are no digits.
template <class Char>
int takeNumber(const Char*& format) {
  std::int64_t number = 0;
  for (; isDigit(*format); ++format) {
    number = std::min<std::int64_t>(number * 10 + (*format - '0'), std::numeric_limits<int>::max());
  }
  return static_cast<int>(number);
}

template <class Char>
Size takeSize(const Char*& format) {
  constexpr Size kPointer = sizeof(void*) == sizeof(std::int64_t) ? Size::k64 : Size::kPlain;
  static constexpr std::pair<std::string_view, Size> kPrefixes[] = {
      {"hh", Size::kByte}, {"h", Size::kShort},   {"ll", Size::k64},  {"l", Size::kLong},
      {"w", Size::kLong},  {"I32", Size::kPlain}, {"I64", Size::k64}, {"I", kPointer},
      {"z", kPointer},     {"t", kPointer},       {"j", Size::k64},   {"L", Size::kLongDouble}};
  for (const auto& [prefix, size] : kPrefixes) {
    if (take(format, prefix)) return size;
  }
  return Size::kPlain;
}

/// Whether the argument of a text conversion is wide, in a format of `Char`.
template <class Char>
bool isWideText(int type, Size size) {
  if (size == Size::kShort) return false;
  if (size == Size::kLong) return true;
  return std::is_same_v<Char, wchar_t> != (type == 'S' || type == 'C');
}

}  // namespace platform::conversion
