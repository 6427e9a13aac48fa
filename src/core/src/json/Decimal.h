#pragma once

#include <cstdint>

/// Decimal numbers at the front of a terminated text, without a locale.
namespace zek {

constexpr bool isDigit(wchar_t unit) {
  return unit >= L'0' && unit <= L'9';
}

/// Passes over ASCII white space.
constexpr const wchar_t* skipBlanks(const wchar_t* text) {
  while (*text == L' ' || (*text >= L'\t' && *text <= L'\r')) ++text;
  return text;
}

/// Reads white space, a sign and digits. Gives 0 without a digit, and saturates.
std::int64_t readInteger(const wchar_t* text);

/// Reads white space, a sign, digits, a fraction and an exponent. Gives the position after them,
/// or null when there is no number.
const wchar_t* readReal(const wchar_t* text, double& value);

}  // namespace zek
