#include "zek/core/JsonValue.h"

#include <cmath>
#include <limits>

#include "JsonText.h"
#include "core_support/LogCapture.h"

namespace zek {
namespace {

using test::json;
using test::jsonText;
using testing::ElementsAre;
using testing::IsEmpty;

constexpr std::int64_t kInt64Max = std::numeric_limits<std::int64_t>::max();
constexpr std::uint64_t kUInt64Max = std::numeric_limits<std::uint64_t>::max();

TEST(JsonValue, OnlyAnUnsigned64BitIntegerIsAUintValue) {
  EXPECT_EQ(JsonValue('A').type(), JsonValue::intValue);
  EXPECT_EQ(JsonValue(4294967295u).type(), JsonValue::intValue);
  EXPECT_EQ(JsonValue(4294967295u).asInt64(), 4294967295);
  EXPECT_EQ(JsonValue(5ull).type(), JsonValue::uintValue);
  EXPECT_EQ(JsonValue(1.5f).type(), JsonValue::doubleValue);
  EXPECT_EQ(JsonValue(true).type(), JsonValue::boolValue);
  for (int type = JsonValue::nullValue; type <= JsonValue::objectValue; ++type) {
    const JsonValue value(static_cast<JsonValue::ValueType>(type));
    EXPECT_EQ(value.type(), type);
    EXPECT_EQ(value.empty(), value.isNull() || value.isArray() || value.isObject());
  }
}

TEST(JsonValue, KnowsTheIntegerTypesThatHoldIt) {
  const std::pair<JsonValue, const char*> cases[] = {
      {127, "11111111"},          {-128.0, "10101010"},       {255ull, "01111111"},
      {32768, "00011111"},        {-32769, "00001010"},       {4294967295.0, "00000111"},
      {4294967295.5, "00000000"}, {0x1p63, "00000011"},       {kUInt64Max, "00000001"},
      {0x1p65, "00000000"},       {std::nan(""), "00000000"}, {true, "00000000"},
      {L"1", "00000000"},
  };
  for (const auto& [value, expected] : cases) {
    std::string answers;
    for (const bool fits : {value.isInt8(), value.isUInt8(), value.isInt16(), value.isUInt16(),
                            value.isInt32(), value.isUInt32(), value.isInt64(), value.isUInt64()}) {
      answers += fits ? '1' : '0';
    }
    EXPECT_EQ(answers, expected) << jsonText(value);
  }
}

TEST(JsonValue, ConvertsWhatFitsSilently) {
  test::LogCapture log;
  EXPECT_EQ(JsonValue(127.9).asInt8(), 127);
  EXPECT_EQ(JsonValue(true).asUInt16(), 1);
  EXPECT_EQ(JsonValue(L" +12abc").asInt32(), 12);
  EXPECT_EQ(JsonValue(L"abc").asInt32(), 0);
  EXPECT_EQ(JsonValue(L"300").asInt8(), 44);
  EXPECT_EQ(JsonValue(L"99999999999999999999").asInt64(), kInt64Max);
  EXPECT_EQ(JsonValue(L"-9223372036854775808").asInt64(), -kInt64Max - 1);
  EXPECT_EQ(JsonValue(L" -2.5e1x").asDouble(), -25);
  EXPECT_EQ(JsonValue(L"x").asFloat(), 0);
  EXPECT_FALSE(JsonValue(L"true").asBool());
  EXPECT_FALSE(JsonValue(L"1").asBool());
  EXPECT_TRUE(JsonValue(std::nan("")).asBool());
  EXPECT_STREQ(JsonValue().asString(), L"");
  EXPECT_STREQ(JsonValue(kUInt64Max).asString(), L"18446744073709551615");
  EXPECT_STREQ(json("[1, {}]").asString(), L"[1,{}]");
  EXPECT_THAT(log.lines(), IsEmpty());
}

TEST(JsonValue, WarnsAboutWhatDoesNotFit) {
  test::LogCapture log;
  EXPECT_EQ(JsonValue(-1).asUInt8(), 255);
  EXPECT_EQ(JsonValue(1ull << 32).asInt32(), 0);
  EXPECT_EQ(JsonValue(200.0).asInt8(), -56);
  EXPECT_EQ(JsonValue(1e30).asInt16(), 32767);
  EXPECT_EQ(JsonValue(-5.0).asUInt32(), 0u);
  EXPECT_EQ(JsonValue(1e30).asUInt64(), kUInt64Max);
  EXPECT_EQ(JsonValue(std::nan("")).asInt64(), 0);
  EXPECT_EQ(json("[1]").asUInt16(), 0);
  EXPECT_EQ(json("{}").asFloat(), 0);
  EXPECT_FALSE(json("[1]").asBool());
  EXPECT_THAT(
      log.warnings(),
      ElementsAre("intValue out of UInt8 range", "uintValue out of Int32 range",
                  "double out of Int8 range", "double out of Int16 range",
                  "double out of UInt32 range", "double out of UInt64 range",
                  "double out of Int64 range", "Value is not convertible to UInt16",
                  "Value is not convertible to float.", "Value is not convertible to bool."));
}

TEST(JsonValue, WritingAccessMakesEntriesAndReadingAccessDoesNot) {
  JsonValue value = 7;
  EXPECT_TRUE(std::as_const(value)[0].isNull());
  EXPECT_TRUE(std::as_const(value)[L"a"].isNull());
  EXPECT_EQ(value.asInt32(), 7);

  JsonValue& fifth = value[5];
  value[-1] = 3;
  value[0] = 1;
  fifth = 4;
  EXPECT_EQ(value.size(), 3);
  EXPECT_EQ(value[5].asInt32(), 4);
  EXPECT_EQ(jsonText(value), "[1,null,null,null,null,4]");

  value[L"b"] = value[L"ab"] = value[L"a"] = value[L"B"] = 0;
  EXPECT_EQ(jsonText(value), R"({"B":0,"a":0,"ab":0,"b":0})");
}

// Through the assignments that hosts link against: a copy from a const reference, and a move.
TEST(JsonValue, CopiesDeeplyEvenFromInsideItself) {
  JsonValue& (JsonValue::*const assign)(const JsonValue&) = &JsonValue::operator=;
  JsonValue& (JsonValue::*const take)(JsonValue &&) noexcept = &JsonValue::operator=;
  JsonValue value = json(R"({"a":{"b":[1,"x"]}})");
  const JsonValue copy = value;
  (value[L"a"][L"b"][0].*assign)(value);
  EXPECT_EQ(&(value.*assign)(value[L"a"][L"b"]), &value);
  EXPECT_EQ(jsonText(value), R"([{"a":{"b":[1,"x"]}},"x"])");
  EXPECT_EQ(&(value.*take)(std::move(value[0])), &value);
  EXPECT_TRUE(value == copy);
}

TEST(JsonValue, ComparesDifferentTypesByTheirTexts) {
  EXPECT_TRUE(JsonValue(1) == 1ull);
  EXPECT_TRUE(JsonValue(1) == 1.0);
  EXPECT_TRUE(JsonValue(1) == L"1");
  EXPECT_TRUE(JsonValue(true) == L"true");
  EXPECT_TRUE(JsonValue(true) != 1);
  EXPECT_TRUE(JsonValue(L"") == JsonValue());
  EXPECT_TRUE(JsonValue() != L"");
  EXPECT_TRUE(JsonValue(std::nan("")) != std::nan(""));
  EXPECT_TRUE(json(R"({"a":[1]})") == json(R"({"a":["1"]})"));
  EXPECT_TRUE(json(R"({"a":[1]})") != json(R"({"a":[1,2]})"));
  EXPECT_TRUE(json(R"({"a":1})") != json(R"({"b":1})"));
}

/// Whether `T` has its inequality as a member function of its own, which a host can link against.
template <class T>
concept HasMemberInequality = requires {
  static_cast<bool (T::*)(const T&) const>(&T::operator!=);
};

template <class T>
void compareThroughMember(const T& one, const T& other) {
  if constexpr (HasMemberInequality<T>) {
    EXPECT_FALSE((one.*&T::operator!=)(one));
    EXPECT_TRUE((one.*&T::operator!=)(other));
  }
}

TEST(JsonValue, HasTheInequalityThatHostsLinkAgainst) {
  EXPECT_TRUE(HasMemberInequality<JsonValue>);
  compareThroughMember(json(R"({"a":[1]})"), json(R"({"a":[1,2]})"));
}

}  // namespace
}  // namespace zek
