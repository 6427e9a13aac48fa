#include "Calendar.h"

#include <chrono>
#include <cstdlib>
#include <cwchar>
#include <limits>
#include <string_view>

#include "platform/Clock.h"
#include "zek/core/Time.h"

namespace zek {
namespace {

constexpr int kSecondsPerHour = 3600;
constexpr std::int64_t kSecondsPerDay = 86400;
constexpr std::int64_t kDaysPer400Years = 146097;

/// In a common year; the last entry is the year's length.
constexpr int kDaysBeforeMonth[] = {0, 31, 59, 90, 120, 151, 181, 212, 243, 273, 304, 334, 365};

std::int64_t floorDivide(std::int64_t value, std::int64_t divisor) {
  return value / divisor - (value % divisor < 0);
}

int floorModulo(std::int64_t value, std::int64_t divisor) {
  return static_cast<int>((value % divisor + divisor) % divisor);
}

/// The day on which a month begins. January is 0 here, and 12 is the next year's.
std::int64_t firstDayOf(std::int64_t year, int month) {
  // Dividing towards zero is what leaves the year 0 without a leap day.
  const std::int64_t lastLeapCandidate = month < 2 ? year - 1 : year;
  return year * 365 + kDaysBeforeMonth[month] + lastLeapCandidate / 4 - lastLeapCandidate / 100 +
         lastLeapCandidate / 400;
}

std::int64_t yearOf(std::int64_t day) {
  std::int64_t year = day * 400 / kDaysPer400Years;
  while (firstDayOf(year, 0) > day) --year;
  while (firstDayOf(year + 1, 0) <= day) ++year;
  return year;
}

}  // namespace

int daysInMonth(int year, int month) {
  return static_cast<int>(firstDayOf(year, month) - firstDayOf(year, month - 1));
}

std::int64_t time(std::int64_t* out) {
  // Not `std::time`, which in a 32-bit program ends in 2038.
  const auto sinceUnixEpoch = std::chrono::system_clock::now().time_since_epoch();
  const std::int64_t now = kUnixEpoch + sinceUnixEpoch / std::chrono::seconds(1);
  if (out) *out = now;
  return now;
}

std::int64_t mktime(const std::tm& date) {
  const std::int64_t months = std::int64_t{date.tm_mon} - 1;
  const std::int64_t year = date.tm_year + floorDivide(months, 12);
  const std::int64_t day = firstDayOf(year, floorModulo(months, 12)) + date.tm_mday - 1;
  return TimeSpan(day, date.tm_hour, date.tm_min, date.tm_sec).getTotalSeconds();
}

std::tm gmtime(const std::int64_t& seconds) {
  const std::int64_t day = floorDivide(seconds, kSecondsPerDay);
  const int secondOfDay = floorModulo(seconds, kSecondsPerDay);
  const std::int64_t year = yearOf(day);
  int month = 11;
  while (firstDayOf(year, month) > day) --month;

  std::tm date{};
  date.tm_sec = secondOfDay % 60;
  date.tm_min = secondOfDay / 60 % 60;
  date.tm_hour = secondOfDay / kSecondsPerHour;
  date.tm_mday = static_cast<int>(day - firstDayOf(year, month)) + 1;
  date.tm_mon = month + 1;
  date.tm_year = static_cast<int>(year);
  date.tm_wday = floorModulo(day, 7);
  date.tm_yday = static_cast<int>(day - firstDayOf(year, 0));
  return date;
}

std::tm localtime(const std::int64_t& seconds) {
  return gmtime(seconds - getTimeBias());
}

int getTimeBias() {
  static const int bias = platform::standardTimeBias();
  return bias;
}

std::optional<int> parseZoneBias(const wchar_t* zone) {
  constexpr int kMostHours = std::numeric_limits<int>::max() / kSecondsPerHour;
  constexpr std::wstring_view kWest = L"Etc/GMT+", kEast = L"Etc/GMT-";
  const std::wstring_view name = zone ? zone : L"";
  if (!name.starts_with(kWest) && !name.starts_with(kEast)) return getTimeBias();

  const long long hours = std::wcstoll(zone + kWest.size(), nullptr, 10);
  // A bias beyond what an int holds would wrap into some other zone.
  if (hours < -kMostHours || hours > kMostHours) return std::nullopt;
  return static_cast<int>(name.starts_with(kWest) ? hours : -hours) * kSecondsPerHour;
}

int getZoneBias(const wchar_t* zone) {
  return parseZoneBias(zone).value_or(getTimeBias());
}

WideString getZoneName(int bias) {
  WideString name;
  name.format(L"Etc/GMT%c%d", bias < 0 ? L'-' : L'+', std::abs(bias / kSecondsPerHour));
  return name;
}

}  // namespace zek
