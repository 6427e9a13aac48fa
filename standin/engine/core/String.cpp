#include "corvane/String.h"

#include <algorithm>
#include <charconv>
#include <limits>
#include <ostream>

#include "platform/Text.h"

namespace Corvane {
namespace {

wchar_t Lower(wchar_t unit) {
  return unit >= L'A' && unit <= L'Z' ? static_cast<wchar_t>(unit - L'A' + L'a') : unit;
}

/// The text from its first digit or minus sign on, as `from_chars` wants it.
std::string NumberText(const FString& text) {
  std::string number = platform::toUtf8(text.View());
  number.erase(0, number.find_first_not_of(" \t\r\n"));
  if (number.starts_with('+')) number.erase(0, 1);
  return number;
}

}  // namespace

int FString::Find(const FString& part, int start) const {
  const auto index = text_.find(part.text_, std::max(start, 0));
  return index == std::wstring::npos ? -1 : static_cast<int>(index);
}

FString FString::Mid(int start, int count) const {
  return text_.substr(std::clamp(start, 0, Len()), std::max(count, 0));
}

int FString::CompareNoCase(const FString& other) const {
  const auto order = std::lexicographical_compare_three_way(
      text_.begin(), text_.end(), other.text_.begin(), other.text_.end(),
      [](wchar_t a, wchar_t b) { return Lower(a) <=> Lower(b); });
  return (order > 0) - (order < 0);
}

std::ostream& operator<<(std::ostream& stream, const FString& text) {
  return stream << platform::toUtf8(text.View());
}

int appStrToInt(const FString& text) {
  const std::string number = NumberText(text);
  int value = 0;
  const auto result = std::from_chars(number.data(), number.data() + number.size(), value);
  if (result.ec != std::errc::result_out_of_range) return value;
  return number.starts_with('-') ? std::numeric_limits<int>::min()
                                 : std::numeric_limits<int>::max();
}

float appStrToFloat(const FString& text) {
  const std::string number = NumberText(text);
  float value = 0;
  std::from_chars(number.data(), number.data() + number.size(), value);
  return value;
}

}  // namespace Corvane
