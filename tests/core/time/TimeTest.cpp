#include "zek/core/Time.h"

#include <gtest/gtest.h>

#include <array>
#include <cstring>
#include <sstream>

#include "platform/Text.h"
#include "process/RunProbe.h"
#include "support/Peer.h"
#include "support/Wait.h"

namespace zek {
namespace {

constexpr std::int64_t kUnixEpoch = 62167132800;

using Fields = std::array<int, 8>;

Fields fieldsOf(const std::tm& t) {
  return {t.tm_year, t.tm_mon, t.tm_mday, t.tm_hour, t.tm_min, t.tm_sec, t.tm_wday, t.tm_yday};
}

std::int64_t midnight(int year, int month, int day) {
  std::tm date{};
  date.tm_year = year;
  date.tm_mon = month;
  date.tm_mday = day;
  return mktime(date);
}

Time parsed(const wchar_t* text) {
  Time time(12345);
  EXPECT_TRUE(time.convertFromString(text)) << platform::toUtf8(text);
  return time;
}

TEST(Calendar, AgreesWithPython) {
  test::Peer python = test::Peer::python("calendar_dates.py");
  ASSERT_EQ(python.wait(), 0);
  std::istringstream dates(python.output());
  int count = 0;
  for (std::int64_t seconds; dates >> seconds; ++count) {
    Fields expected;
    for (int& field : expected) dates >> field;
    const std::tm date = gmtime(seconds + kUnixEpoch);
    ASSERT_EQ(fieldsOf(date), expected);
    ASSERT_EQ(mktime(date), seconds + kUnixEpoch);
  }
  EXPECT_EQ(count, 12'000);
}

TEST(Calendar, StartsOnASundayWithACommonYear) {
  EXPECT_EQ(fieldsOf(gmtime(0)), (Fields{0, 1, 1, 0, 0, 0, 0, 0}));
  EXPECT_EQ(fieldsOf(gmtime(31535999)), (Fields{0, 12, 31, 23, 59, 59, 0, 364}));
  EXPECT_EQ(midnight(0, 3, 1), 59 * 86400);
}

TEST(Calendar, CarriesFieldsOver) {
  EXPECT_EQ(midnight(2020, 13, 1), midnight(2021, 1, 1));
  EXPECT_EQ(midnight(2020, 0, 1), midnight(2019, 12, 1));
  EXPECT_EQ(midnight(2020, -11, 1), midnight(2019, 1, 1));
  EXPECT_EQ(midnight(2020, 3, 0), midnight(2020, 2, 29));
}

TEST(Calendar, FollowsTheMachinesClocks) {
  const std::int64_t before = std::time(nullptr) + kUnixEpoch;
  std::int64_t stored = 0;
  const std::int64_t now = time(&stored);
  EXPECT_EQ(stored, now);
  EXPECT_NEAR(now - before, 0, 60);

  const unsigned int tick = getTimeTick();
  EXPECT_TRUE(test::waitUntil([&] { return getTimeTick() - tick >= 20; }));
}

TEST(Calendar, NamesZonesWithEastNegative) {
  EXPECT_STREQ(getZoneName(-30600), L"Etc/GMT-8");
  EXPECT_STREQ(getZoneName(0), L"Etc/GMT+0");
  EXPECT_EQ(getZoneBias(L"Etc/GMT-8"), -28800);
  EXPECT_EQ(getZoneBias(L"Etc/GMT+ 5x"), 18000);
  EXPECT_EQ(getZoneBias(L"Etc/GMT"), getTimeBias());
  EXPECT_EQ(getZoneBias(L"Asia/Shanghai"), getTimeBias());
}

TEST(Time, ReadsTextsThatEndAfterAnyField) {
  const std::pair<const wchar_t*, const wchar_t*> cases[] = {
      {L"", L"0-1-1 00:00:00"},
      {L"2020", L"2020-1-1 00:00:00"},
      {L"2020-2", L"2020-2-1 00:00:00"},
      {L"2000/2/29", L"2000-2-29 00:00:00"},
      {L"2020-02-09 7:05", L"2020-2-9 07:05:00"},
      {L"2020-1/5 23:59:59abc", L"2020-1-5 23:59:59"},
      {L"2147483647-12-31", L"2147483647-12-31 00:00:00"},
  };
  for (const auto& [text, shown] : cases) EXPECT_STREQ(parsed(text).convertToString(false), shown);
  EXPECT_EQ(parsed(L""), Time());
  EXPECT_EQ(parsed(L"2020-1-1 10:00:00 Etc/GMT-8"),
            Time(midnight(2020, 1, 1) + std::int64_t{2} * 3600));
}

TEST(Time, IsUnchangedByABadText) {
  for (const wchar_t* text :
       {L"2019-2-29", L"2100-2-29", L"0-2-29", L"2020-13-1", L"2020-0-1", L"2020-4-31",
        L"2020-1-1 24:00", L"2020-1-1 1:60", L"2020-1-1x", L"2020-1-1  1", L"-2020", L"2020-",
        L"2020-4294967297-1", L"2147483648", L"2020-1-1 0:0:0 Etc/GMT+4294967297"}) {
    Time time(12345);
    EXPECT_FALSE(time.convertFromString(text)) << platform::toUtf8(text);
    EXPECT_EQ(time, Time(12345));
  }
}

TEST(Time, ShowsTheNewValueAfterAParse) {
  Time time = parsed(L"2020");
  EXPECT_EQ(time.getYear(), 2020);
  time.convertFromString(L"2021");
  EXPECT_EQ(time.getYear(), 2021);
}

// Code built against the header finds the seconds, then whether the local fields are filled, then
// the fields themselves.
TEST(Time, KeepsItsFieldsInTheOrderThatHostsRead) {
  struct Fields {
    std::int64_t seconds;
    std::uint8_t localValid;
    std::tm local;
  };
  static_assert(sizeof(Time) == sizeof(Fields));
  Time time = parsed(L"2020-2-9 7:05:00");
  const auto fieldsOf = [](const Time& time) {
    Fields fields;
    std::memcpy(&fields, &time, sizeof fields);
    return fields;
  };
  EXPECT_EQ(fieldsOf(time).localValid, 0);
  EXPECT_EQ(time.getMinute(), 5);
  const Fields fields = fieldsOf(time);
  EXPECT_EQ(fields.seconds, time.getTotalSeconds());
  EXPECT_EQ(fields.localValid, 1);
  EXPECT_EQ(fields.local.tm_year, 2020);
  EXPECT_EQ(fields.local.tm_min, 5);
}

TEST(Time, UsesTheMachinesStandardTimeEvenInSummer) {
  const auto inZone = [](const char* zone) {
    return test::runProbe("local-time \"2020-7-9 7:05\"", {{"TZ", zone}}).output;
  };
  const std::int64_t asUtc = midnight(2020, 7, 9) + std::int64_t{7} * 3600 + std::int64_t{5} * 60;
  EXPECT_EQ(inZone("EST5EDT"), std::to_string(asUtc + 18000) + " 2020-7-9 07:05:00 Etc/GMT+5");
  EXPECT_EQ(inZone("CST-8"), std::to_string(asUtc - 28800) + " 2020-7-9 07:05:00 Etc/GMT-8");
}

TEST(Time, AddsAndComparesInSeconds) {
  const Time start = parsed(L"2020-2-28");
  const Time later = start + TimeSpan(1, 2, 3, 4);
  EXPECT_STREQ(later.convertToString(false), L"2020-2-29 02:03:04");
  EXPECT_LT(start, later);
  EXPECT_EQ((start - later).getTotalSeconds(), -93784);
  EXPECT_EQ((start - later).getDays(), -1);
}

}  // namespace
}  // namespace zek
