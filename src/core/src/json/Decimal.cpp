#include "Decimal.h"

#include <algorithm>
#include <charconv>
#include <limits>
#include <string>

namespace zek {
namespace {

const wchar_t* skipSign(const wchar_t* text) {
  return *text == L'-' || *text == L'+' ? text + 1 : text;
}

const wchar_t* skipDigits(const wchar_t* text) {
  while (isDigit(*text)) ++text;
  return text;
}

/// Where the digits and the exponent of a real number lie.
struct RealText {
  explicit RealText(const wchar_t* text) : digits(text), point(skipDigits(text)) {
    exponent = end = *point == L'.' ? skipDigits(point + 1) : point;
    if ((*end == L'e' || *end == L'E') && isDigit(*skipSign(end + 1))) {
      end = skipDigits(skipSign(end + 1));
    }
  }

  /// Tells an overflow from an underflow.
  bool isLarge() const {
    const wchar_t* const first =
        std::find_if(digits, exponent, [](wchar_t unit) { return unit > L'0'; });
    return (exponent != end ? readInteger(exponent + 1) : 0) > first - point;
  }

  const wchar_t* digits;
  const wchar_t* point;
  const wchar_t* exponent;
  const wchar_t* end;
};

}  // namespace

std::int64_t readInteger(const wchar_t* text) {
  using Limits = std::numeric_limits<std::int64_t>;
  text = skipBlanks(text);
  const bool negative = *text == L'-';
  std::int64_t value = 0;
  for (text = skipSign(text); isDigit(*text); ++text) {
    const int digit = *text - L'0';
    if (value > (Limits::max() - digit) / 10) return negative ? Limits::min() : Limits::max();
    value = value * 10 + digit;
  }
  return negative ? -value : value;
}

const wchar_t* readReal(const wchar_t* text, double& value) {
  text = skipBlanks(text);
  const RealText real(skipSign(text));
  const std::string narrow(real.digits, real.end);
  double magnitude = 0;
  const std::errc error =
      std::from_chars(narrow.data(), narrow.data() + narrow.size(), magnitude).ec;
  if (error == std::errc::invalid_argument) return nullptr;
  if (error == std::errc::result_out_of_range) {
    magnitude = real.isLarge() ? std::numeric_limits<double>::infinity() : 0;
  }
  value = *text == L'-' ? -magnitude : magnitude;
  return real.end;
}

}  // namespace zek
