#pragma once

#include "zek/core/String.h"

namespace zek::archive {

/// The C library's reading of a decimal number: blanks, a sign, then digits up to the first other
/// character; 0 without digits.
inline int leadingNumber(const wchar_t* text) {
  while (*text == L' ' || *text == L'\t') ++text;
  const bool negative = *text == L'-';
  if (*text == L'-' || *text == L'+') ++text;
  unsigned int value = 0;
  for (; *text >= L'0' && *text <= L'9'; ++text) value = value * 10 + (*text - L'0');
  return static_cast<int>(negative ? 0u - value : value);
}

inline bool isDigit(int unit) {
  return unit >= L'0' && unit <= L'9';
}

}  // namespace zek::archive
