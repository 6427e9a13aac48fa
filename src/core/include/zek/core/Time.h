#pragma once

#include <compare>
#include <cstdint>
#include <ctime>

#include "zek/core/Api.h"
#include "zek/core/String.h"

/// The calendar counts seconds from 0000-01-01 00:00:00 UTC, and its year 0 has 365 days. In a
/// `tm`, `tm_mon` is 1 to 12 and `tm_year` the full year. A bias is UTC minus local standard time,
/// in seconds; daylight saving is never applied.
namespace zek {

/// The millisecond count that every loop and time-out runs on. It wraps, so compare differences.
ZEKCORE_API unsigned int getTimeTick();

/// Makes `getTimeTick` ask `source`, on every thread, so that a caller can step the clock. Null
/// brings the system's timer back.
ZEKCORE_API void setTimeTickSource(unsigned int (*source)());

/// The current instant, which is also stored in `out` unless that is null.
ZEKCORE_API std::int64_t time(std::int64_t* out);

/// The instant of a UTC date. Fields outside their range carry over.
ZEKCORE_API std::int64_t mktime(const std::tm& date);
ZEKCORE_API std::tm gmtime(const std::int64_t& seconds);
ZEKCORE_API std::tm localtime(const std::int64_t& seconds);

/// The machine's bias, as it was when the library was loaded.
ZEKCORE_API int getTimeBias();

/// The bias of a name such as "Etc/GMT-8", which lies east. Any other text gives the machine's.
ZEKCORE_API int getZoneBias(const wchar_t* zone);
ZEKCORE_API WideString getZoneName(int bias);

/// A signed number of seconds.
class TimeSpan {
 public:
  constexpr TimeSpan() = default;
  constexpr explicit TimeSpan(std::int64_t seconds) : seconds_(seconds) {}
  constexpr TimeSpan(std::int64_t days, std::int64_t hours, std::int64_t minutes,
                     std::int64_t seconds)
      : seconds_(days * kSecondsPerDay + hours * 3600 + minutes * 60 + seconds) {}

  constexpr std::int64_t getTotalSeconds() const { return seconds_; }
  constexpr std::int64_t getDays() const { return seconds_ / kSecondsPerDay; }

  auto operator<=>(const TimeSpan&) const = default;

 private:
  static constexpr std::int64_t kSecondsPerDay = 86400;

  std::int64_t seconds_ = 0;
};

/// An instant in whole seconds, shown in the machine's zone. Reading a field fills a cache, so two
/// threads must not share one object.
class ZEKCORE_API Time {
 public:
  /// Local midnight on the calendar's first day: far in the past, and negative in the east.
  Time();
  explicit Time(const std::int64_t& seconds) : seconds_(seconds) {}

  static Time now();

  /// The seconds since the calendar's start.
  std::int64_t getTotalSeconds() const { return seconds_; }

  const std::tm& getLocalTime() const;
  int getYear() const { return getLocalTime().tm_year; }
  int getMonth() const { return getLocalTime().tm_mon; }
  int getDay() const { return getLocalTime().tm_mday; }
  int getHour() const { return getLocalTime().tm_hour; }
  int getMinute() const { return getLocalTime().tm_min; }
  int getSecond() const { return getLocalTime().tm_sec; }

  /// "2020-2-9 07:05:00", and with the zone "2020-2-9 07:05:00 Etc/GMT-8".
  WideString convertToString(bool withZone) const;

  /// Reads either form; the text may end after any field. A failure changes nothing.
  bool convertFromString(const wchar_t* text);

  TimeSpan operator-(const Time& other) const { return TimeSpan(seconds_ - other.seconds_); }
  Time operator+(const TimeSpan& span) const { return Time(seconds_ + span.getTotalSeconds()); }
  bool operator==(const Time& other) const { return seconds_ == other.seconds_; }
  std::strong_ordering operator<=>(const Time& other) const { return seconds_ <=> other.seconds_; }

 private:
  std::int64_t seconds_;
  /// Whether `local_` holds the local fields of `seconds_`. A copy takes them along when they are
  /// filled: they belong to the same seconds, and so spare the copy its own breakdown.
  mutable bool localValid_ = false;
  mutable std::tm local_{};
};

}  // namespace zek
