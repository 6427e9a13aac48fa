#include "zek/core/Time.h"

#include <limits>
#include <string_view>

#include "Calendar.h"

namespace zek {
namespace {

/// One number of the text form, and the characters that may stand before it.
struct Field {
  std::wstring_view separators;
  int std::tm::*member;
  int least;
  int most;
};

constexpr Field kFields[] = {
    {L"", &std::tm::tm_year, 0, std::numeric_limits<int>::max()},
    {L"-/", &std::tm::tm_mon, 1, 12},
    {L"-/", &std::tm::tm_mday, 1, 31},
    {L" ", &std::tm::tm_hour, 0, 23},
    {L":", &std::tm::tm_min, 0, 59},
    {L":", &std::tm::tm_sec, 0, 59},
};

bool isDigit(wchar_t c) {
  return c >= L'0' && c <= L'9';
}

bool readField(const wchar_t*& cursor, const Field& field, std::tm& date) {
  if (!field.separators.empty() && field.separators.find(*cursor++) == std::wstring_view::npos) {
    return false;
  }
  if (!isDigit(*cursor)) return false;
  std::int64_t number = 0;
  for (; isDigit(*cursor); ++cursor) {
    // A number past its field's range fails at once, before it could overflow.
    number = number * 10 + (*cursor - L'0');
    if (number > field.most) return false;
  }
  date.*field.member = static_cast<int>(number);
  return number >= field.least;
}

}  // namespace

Time::Time() : seconds_(getTimeBias()) {}

Time Time::now() {
  return Time(time(nullptr));
}

const std::tm& Time::getLocalTime() const {
  if (!localValid_) {
    local_ = localtime(seconds_);
    localValid_ = true;
  }
  return local_;
}

WideString Time::convertToString(bool withZone) const {
  WideString text;
  text.format(L"%d-%d-%d %02d:%02d:%02d", getYear(), getMonth(), getDay(), getHour(), getMinute(),
              getSecond());
  return withZone ? text + L" " + getZoneName(getTimeBias()) : text;
}

bool Time::convertFromString(const wchar_t* text) {
  if (!text) return false;
  std::tm date{};
  date.tm_mon = date.tm_mday = 1;
  const wchar_t* cursor = text;
  for (const Field& field : kFields) {
    if (*cursor == L'\0') break;
    if (!readField(cursor, field, date)) return false;
  }
  if (date.tm_mday > daysInMonth(date.tm_year, date.tm_mon)) return false;

  const std::optional<int> bias = *cursor == L' ' ? parseZoneBias(cursor + 1) : getTimeBias();
  if (!bias) return false;
  *this = Time(mktime(date) + *bias);
  return true;
}

}  // namespace zek
