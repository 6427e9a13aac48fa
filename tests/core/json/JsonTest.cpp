#include "zek/core/Json.h"

#include <cmath>
#include <cstring>
#include <utility>

#include "HexStreams.h"
#include "JsonText.h"
#include "platform/Random.h"
#include "support/Peer.h"

namespace zek {
namespace {

using test::json;
using test::jsonText;

TEST(JsonReader, IsLenient) {
  const struct {
    const wchar_t* text;
    const char* value;
    const wchar_t* rest;
  } cases[] = {
      {L"truex", "true", L"x"},
      {L"/* a */ // b\n\v007 1", "7", L" 1"},
      {L"-x", "0", L"x"},
      {L"-.5e+", "-0.5", L"e+"},
      {L"0x10", "0", L"x10"},
      {L"[/**/]", "[]", L""},
      {L"{ /**/ \"a\" : 1 /**/, /**/ \"a\"\n:\n[ 2 ,null ] }}", R"({"a":[2,null]})", L"}"},
      {LR"("\q\/\"\\\b\f\n\r\t\u0001\u0000\u00e9")", R"("q/\"\\\b\f\n\r\t\u0001é")", L""},
      {LR"("\uD83D\ude00")", "\"\xF0\x9F\x98\x80\"", L""},
      {LR"("a\uDE00b\uD83Dc\uD83D\u0041d")", R"("abcd")", L""},
      {LR"("\u0x41\u+041\u  41\u41zz\u 0x4\u0xzz\u-001")", "\"AAAA\\u0004\xEF\xBF\xBF\"", L""},
  };
  for (const auto& [text, expected, rest] : cases) {
    JsonValue value;
    EXPECT_STREQ(Json::parseValue(text, value), rest) << expected;
    EXPECT_EQ(jsonText(value), expected);
  }
}

TEST(JsonReader, FailsWithoutTouchingTheTarget) {
  for (const std::wstring text : {L"",
                                  L"tru",
                                  L"/1",
                                  L"/*/",
                                  L"[1,/*",
                                  L"[1,]",
                                  L"[1 2]",
                                  L"[1",
                                  L"{\"a\":1,}",
                                  L"{a:1}",
                                  L"{\"a\"/**/:1}",
                                  L"{\"a\":/**/1}",
                                  L"\"a",
                                  L"\"a\\",
                                  L"\"\\u12\"  ",
                                  L"\"\\uzzzz\"",
                                  L"\"\\u123\\\\\"",
                                  L"\"\\uD83D\\u1\"",
                                  L"\"\\u +zz\"",
                                  L"\"\\u+ 41\"",
                                  L"-e",
                                  L"+1",
                                  L".5",
                                  L"\xFEFF[]"}) {
    JsonValue value = 5;
    EXPECT_EQ(Json::parseValue(text.c_str(), value), nullptr) << platform::toUtf8(text);
    EXPECT_EQ(jsonText(value), "5");
  }
}

TEST(JsonReader, KeepsIntegersExactAsFarAs64BitsGo) {
  const std::tuple<const char*, JsonValue::ValueType, const char*> cases[] = {
      {"18446744073709551615", JsonValue::uintValue, "18446744073709551615"},
      {"18446744073709551616", JsonValue::doubleValue, "1.844674407370955e+19"},
      {"-9223372036854775808", JsonValue::intValue, "-9223372036854775808"},
      {"-9223372036854775809", JsonValue::doubleValue, "-9.223372036854776e+18"},
      {"3", JsonValue::uintValue, "3"},
      {"3e0", JsonValue::doubleValue, "3"},
      {"0.1", JsonValue::doubleValue, "0.1"},
      {"1000e-999", JsonValue::doubleValue, "0"},
  };
  for (const auto& [text, type, written] : cases) {
    EXPECT_EQ(json(text).type(), type) << text;
    EXPECT_EQ(jsonText(json(text)), written);
  }
  EXPECT_EQ(json("-0.001e999").asDouble(), -HUGE_VAL);
}

TEST(JsonReader, LimitsNesting) {
  const auto parses = [](const std::wstring& opener, wchar_t closer, int depth) {
    std::wstring text;
    for (int i = 0; i < depth; ++i) text += opener;
    JsonValue value;
    return Json::parseValue((text + L"0" + std::wstring(depth, closer)).c_str(), value) != nullptr;
  };
  EXPECT_TRUE(parses(L"[", L']', 256));
  EXPECT_FALSE(parses(L"[", L']', 257));
  EXPECT_FALSE(parses(L"[", L']', 100'000));
  EXPECT_FALSE(parses(L"{\"a\":", L'}', 100'000));
}

TEST(JsonReader, SurvivesDamagedTextAndRereadsWhatItAccepts) {
  const std::wstring sample = LR"({"a":[1,-2.5e3,true,null],/*c*/"b":{"\uD83D\uDE00":"x\n\\"}})";
  platform::Random random;
  int accepted = 0;
  for (int round = 0; round < 20'000; ++round) {
    std::wstring text = sample.substr(0, round % 4 ? sample.size() : 1 + random.next() % 60);
    for (int i = 0; i < 2; ++i) {
      text[random.next() % text.size()] = sample[random.next() % sample.size()];
    }
    JsonValue value;
    if (!Json::parseValue(WideString(text), value)) continue;
    ++accepted;
    ASSERT_TRUE(Json::parseValue(Json::convertToString(value, true), value));
  }
  EXPECT_GT(accepted, 100);
}

TEST(JsonWriter, IndentsByFourSpacesAndBreaksEmptyContainers) {
  EXPECT_STREQ(
      Json::convertToString(json(R"({"b":[2,[]],"a":{}})"), true),
      L"{\n    \"a\" : {\n    },\n    \"b\" : [\n        2,\n        [\n        ]\n    ]\n}");
}

TEST(JsonWriter, WritesOnlyWhatTheReaderTakes) {
  JsonValue value;
  value[0] = std::nan("");
  value[1] = -HUGE_VAL;
  value[2] = WideString(std::wstring_view(L"a\0b", 3));
  EXPECT_EQ(jsonText(value), R"([null,null,"a\u0000b"])");
}

TEST(JsonWriter, WritesEveryEntryOfASparseArrayWithNullForTheGaps) {
  const auto sparse = [](std::initializer_list<std::pair<int, int>> entries) {
    JsonValue array = JsonValue::arrayValue;
    for (const auto& [index, number] : entries) array[index] = number;
    return array;
  };
  JsonValue nested = sparse({{3, 1}});
  nested[1][2] = sparse({{1, 7}});
  const std::pair<JsonValue, const char*> cases[] = {
      {sparse({{2, 5}}), "[null,null,5]"},
      {sparse({{0, 1}, {3, 2}}), "[1,null,null,2]"},
      {sparse({{-1, 9}, {1, 4}}), "[null,4]"},
      {sparse({{-1, 9}}), "[]"},
      {nested, "[null,[null,null,[null,7]],null,1]"},
  };
  for (const auto& [value, expected] : cases) {
    EXPECT_EQ(jsonText(value), expected);
    const auto bytes = test::hexStream();
    ASSERT_TRUE(Json::writeValue(value, bytes.get(), false));
    EXPECT_EQ(bytes->available(), 2 * static_cast<int>(std::strlen(expected)));

    const JsonValue reread = json(expected);
    EXPECT_EQ(jsonText(reread), expected);
    for (int index = 0; index < reread.size(); ++index) {
      EXPECT_EQ(jsonText(reread[index]), jsonText(std::as_const(value)[index])) << expected;
    }
  }
  EXPECT_STREQ(Json::convertToString(sparse({{1, 2}}), true), L"[\n    null,\n    2\n]");
}

// The text grows in place many times over, and its string must end at exactly its last unit. Read
// back, it is long enough for the reader to take room for its escaped strings partway.
TEST(JsonWriter, WritesALargeDocumentWholeThatReadsBackTheSame) {
  JsonValue large;
  std::wstring expected = L"[";
  for (int i = 0; i < 300'000; ++i) {
    large[i] = WideString(L"x\n");
    expected += i > 0 ? L",\"x\\n\"" : L"\"x\\n\"";
  }
  expected += L']';
  const WideString text = Json::convertToString(large, false);
  EXPECT_EQ(text.getLength(), static_cast<int>(expected.size()));
  EXPECT_TRUE(text.view() == expected);
  JsonValue reread;
  EXPECT_STREQ(Json::parseValue(text, reread), L"");
  EXPECT_TRUE(reread == large);
  EXPECT_STREQ(Json::convertToString(JsonValue(), false), L"null");
}

// Through the UTF-8 writer that hosts link against, which takes the value without const.
TEST(JsonWriter, WritesUtf16OrUtf8AndStopsAtAShortWrite) {
  bool (*const writeUtf8)(JsonValue&, Output*, bool) = &Json::write;
  const auto bytes = test::hexStream();
  JsonValue accented(L"\xE9");
  EXPECT_TRUE(Json::writeValue(accented, bytes.get(), false));
  EXPECT_TRUE(writeUtf8(accented, bytes.get(), false));
  EXPECT_EQ(test::takeHex(*bytes), "22 00 E9 00 22 00 22 C3 A9 22");

  JsonValue large;
  for (int i = 0; i < 5000; ++i) large[i] = 1;
  EXPECT_TRUE(Json::writeValue(large, bytes.get(), false));
  EXPECT_EQ(bytes->available(), 2 * 10'001);

  const Handle<test::ShortOutput> cramped = new test::ShortOutput;
  EXPECT_FALSE(Json::writeValue(large, cramped, false));
  EXPECT_EQ(cramped->writes, 1);
  EXPECT_FALSE(writeUtf8(large, cramped, false));
  EXPECT_FALSE(writeUtf8(large, nullptr, false));
  EXPECT_FALSE(Json::writeValue(1, nullptr, false));
}

TEST(JsonFiles, CarryPythonsDocumentsThereAndBack) {
  const test::TempFolder folder;
  const auto pathOf = [&](const char* name) {
    return WideString(platform::fromPath(folder / name));
  };
  const auto python = [&](const char* step) {
    return test::Peer::python("json_documents.py", {step, folder.path().generic_string()}).wait();
  };
  ASSERT_EQ(python("write"), 0);

  // Through the function that hosts link against, which takes the value without const.
  bool (*const save)(JsonValue&, const WideString&, bool) = &Json::save;
  JsonValue escaped;
  JsonValue plain;
  ASSERT_TRUE(Json::load(escaped, pathOf("escaped.json")));
  ASSERT_TRUE(Json::load(plain, pathOf("plain.json")));
  EXPECT_TRUE(save(escaped, pathOf("indented.json"), true));
  EXPECT_TRUE(save(escaped, pathOf("compact.json"), true));
  EXPECT_TRUE(save(plain, pathOf("compact.json"), false));
  EXPECT_EQ(python("check"), 0);

  EXPECT_FALSE(Json::load(plain, pathOf("missing.json")));
  EXPECT_FALSE(Json::load(plain, pathOf(".")));
  EXPECT_FALSE(save(plain, pathOf("missing/file.json"), false));
  if (!test::onWindows()) {
    JsonValue one(1);
    EXPECT_FALSE(save(one, L"/dev/full", false));
  }
}

}  // namespace
}  // namespace zek
