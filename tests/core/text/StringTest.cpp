#include "zek/core/String.h"

#include <gmock/gmock.h>

#include <algorithm>
#include <cstdint>
#include <limits>
#include <new>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "core_support/LogCapture.h"
#include "platform/Format.h"
#include "zek/core/StringBuilder.h"
#include "zek/core/StringHelper.h"

namespace zek {
namespace {

using namespace std::string_view_literals;

TEST(String, SharesItsCharactersUntilOneCopyChanges) {
  const WideString first = L"ÄB a";
  WideString lowered = first, replaced = first, assigned = first;
  EXPECT_EQ(lowered.getBuffer(), first.getBuffer());
  EXPECT_EQ(first.getSubString(0).getBuffer(), first.getBuffer());
  EXPECT_EQ((WideString() + first).getBuffer(), first.getBuffer());

  EXPECT_EQ(lowered.toLowerCase().view(), L"Äb a");
  EXPECT_EQ(replaced.replace(L"a", L"z"), 1);
  assigned = L"wxyz";
  EXPECT_EQ(first.view(), L"ÄB a");
}

TEST(String, TakesPartsOfItselfAsArguments) {
  WideString text = L"abcd";
  text = text.getBuffer() + 1;
  text += text;
  text.insert(1, text.getBuffer() + 4);
  text.format(L"%s|%s", text.getBuffer(), text.getBuffer() + 6);
  EXPECT_EQ(text.view(), L"bcdcdbcd|cd");
}

TEST(String, EditsAndStaysInsideItself) {
  const auto edited = [](auto edit) {
    WideString text = L"aXaa";
    const int result = edit(text);
    return std::to_wstring(result) + L":" + std::wstring(text.view());
  };
  EXPECT_EQ(edited([](auto& s) { return s.replace(L"a", L"bb"); }), L"3:bbXbbbb");
  EXPECT_EQ(edited([](auto& s) { return s.replace('a', 0); }), L"3:X");
  EXPECT_EQ(edited([](auto& s) { return s.replace(L"", L"b"); }), L"0:aXaa");
  EXPECT_EQ(edited([](auto& s) { return s.remove(L"aa"); }), L"1:aX");
  EXPECT_EQ(edited([](auto& s) { return s.insert(99, L"!"); }), L"5:aXaa!");
  EXPECT_EQ(edited([](auto& s) { return s.erase(2, 99); }), L"99:aX");
  EXPECT_EQ(edited([](auto& s) { return s.find('a', 1); }), L"2:aXaa");
  EXPECT_EQ(edited([](auto& s) { return s.find(L"a", 99); }), L"-1:aXaa");
  EXPECT_EQ(WideString(L"abcd").getSubString(2, 100).view(), L"cd");
  EXPECT_EQ(WideString(L" \tx\u3000\r\n").trim().view(), L"x\u3000");
}

TEST(String, KeepsEmbeddedNulsAndOrdersByUnit) {
  EXPECT_EQ(WideString(L"ab\0\0", 4).getLength(), 2);
  WideString withNul(L"a\0b"sv);
  EXPECT_NE(withNul, WideString(L"a"));
  EXPECT_EQ(withNul.toUpperCase().view(), L"A\0b"sv);

  // A character beyond U+FFFF is two units, which come before U+FFFD on every target.
  const WideString emoji = L"\U0001F600";
  EXPECT_EQ(emoji.getLength(), 2);
  EXPECT_EQ(emoji.compare(L"\uFFFD"), -1);
  EXPECT_EQ(Utf8String("é").compare("z"), 1);
  EXPECT_EQ(WideString().compare(nullptr), 0);
  EXPECT_EQ(WideString(L"aB").compareNoCase(L"Ab"), 0);
}

TEST(String, CountsNarrowTextInCharactersAndEditsItInBytes) {
  Utf8String text = "aé €b";
  EXPECT_EQ(text.getLength(), 5);
  EXPECT_EQ(text[3], 0x20AC);
  EXPECT_EQ(text.find('b'), 7);
  EXPECT_EQ(text.find("€", 3), 4);
  EXPECT_EQ(text.getSubString(1, 3).view(), "é €");
  EXPECT_EQ(text.insert(3, 0x5D0), 10);
  EXPECT_EQ(text.view(), "aé\xD7\x90 €b");
  EXPECT_EQ(Utf8String("\xF0\x9F\x98\x80").getLength(), 4);
  EXPECT_EQ(Utf8String("\xE4\xB8x").getLength(), 2);
}

// Code built against the header reads the byte size, the length and the count that lie before
// the characters.
TEST(String, KeepsItsHeaderJustBeforeItsCharacters) {
  const auto header = [](const auto& string) {
    const auto* fields = reinterpret_cast<const std::int32_t*>(string.getBuffer()) - 3;
    return std::vector<std::int32_t>(fields, fields + 3);
  };
  using Fields = std::vector<std::int32_t>;
  WideString wide = L"abc";
  const WideString copy = wide;
  EXPECT_EQ(header(wide), (Fields{static_cast<int>(4 * sizeof(wchar_t)), 3, 2}));
  WideString reused = L"xyz";
  reused = L"uvw";
  EXPECT_EQ(header(reused), (Fields{static_cast<int>(4 * sizeof(wchar_t)), 3, 1}));
  EXPECT_EQ(header(WideString().setBuffer(L"abc", 2 * sizeof(wchar_t) + 1)),
            (Fields{static_cast<int>(4 * sizeof(wchar_t)), 3, 1}));

  const Utf8String narrow = "a\xC3\xA9";
  EXPECT_EQ(header(narrow), (Fields{4, -1, 1}));
  EXPECT_EQ(narrow.getLength(), 2);
  EXPECT_EQ(header(narrow), (Fields{4, 2, 1}));
}

/// The length field that a host reads in the header before the characters.
template <class T>
std::int32_t storedLength(const String_T<T>& string) {
  return reinterpret_cast<const std::int32_t*>(string.getBuffer())[-2];
}

/// The text that a builder gathers from `literal`, with room reserved for `reserved` units first
/// where that is not 0.
template <class T, std::size_t N>
String_T<T> gathered(const T (&literal)[N], std::size_t reserved = 0) {
  StringBuilder<T> builder;
  if (reserved > 0) builder.reserve(reserved);
  builder += literal;
  String_T<T> text;
  builder.take(text);
  return text;
}

// However a wide string comes to its text, its header holds its length; a narrow one holds -1
// until its characters are counted, also when its block is written over in place.
TEST(String, KeepsItsStoredLengthRightThroughEveryChange) {
  const auto expectWide = [](const WideString& text, const char* name) {
    EXPECT_EQ(storedLength(text), static_cast<int>(text.view().size())) << name;
    EXPECT_EQ(storedLength(text), text.getBufferLength() / static_cast<int>(sizeof(wchar_t)) - 1)
        << name;
  };
  using Make = WideString (*)();
  const std::pair<const char*, Make> wide[] = {
      {"append", [] { return WideString(L"ab") += L"cd"; }},
      {"append a string", [] { return WideString(L"ab") += WideString(L"cde"); }},
      {"append a character", [] { return WideString(L"ab") += 'c'; }},
      {"join", [] { return WideString(L"ab") + L"c"; }},
      {"move",
       [] {
         WideString text = L"abc";
         WideString taken = std::move(text);
         return taken;
       }},
      {"the empty string", [] { return WideString(); }},
      {"counted", [] { return WideString(L"abcd", 2); }},
      {"embedded NULs", [] { return WideString().setBuffer(L"a\0b", 3 * sizeof(wchar_t)); }},
      {"format",
       [] {
         WideString text;
         text.format(L"%d-%s", 12, L"ab");
         return text;
       }},
      {"part", [] { return WideString(L"abcd").getSubString(1, 2); }},
      {"trim", [] { return WideString(L" ab ").trim(); }},
      {"lower case", [] { return WideString(L"AB").toLowerCase(); }},
      {"from UTF-8", [] { return StringHelper::utf8ToWide("a\xC3\xA9"); }},
      {"from ANSI",
       [] { return StringHelper::ansiToWide(reinterpret_cast<const unsigned char*>("ab")); }},
      {"gathered", [] { return gathered(L"abc", 100); }},
      {"gathered at its full size", [] { return gathered(L"abc", 3); }},
  };
  for (const auto& [name, make] : wide) expectWide(make(), name);

  // Each of these changes a text that was made from the literal beside it.
  using Change = void (*)(WideString&);
  const std::tuple<const char*, const wchar_t*, Change> wideChanges[] = {
      {"insert", L"ad", [](WideString& text) { text.insert(1, L"bc"); }},
      {"insert a character", L"ac", [](WideString& text) { text.insert(1, 'b'); }},
      {"erase", L"abcd", [](WideString& text) { text.erase(1, 2); }},
      {"remove", L"abab", [](WideString& text) { text.remove(L"b"); }},
      {"replace, longer", L"abab", [](WideString& text) { text.replace(L"b", L"xyz"); }},
      {"replace in place", L"abab", [](WideString& text) { text.replace(L"b", L"c"); }},
      {"replace while shared", L"abab",
       [](WideString& text) {
         const WideString copy = text;
         text.replace(L"b", L"c");
       }},
      {"assign in place", L"abc", [](WideString& text) { text = L"xyz"; }},
      {"assign a shorter text", L"abc", [](WideString& text) { text = L"x"; }},
      {"assign its own characters", L"abc", [](WideString& text) { text = text.getBuffer(); }},
      {"assign its own end", L"abc", [](WideString& text) { text = text.getBuffer() + 1; }},
      {"assign itself", L"abc",
       [](WideString& text) {
         WideString& same = text;
         text = same;
       }},
      {"clear", L"abc", [](WideString& text) { text = L""; }},
      {"remove everything", L"aa", [](WideString& text) { text.remove(L"a"); }},
      {"swap", L"abc",
       [](WideString& text) {
         WideString other = L"wxyz";
         std::swap(text, other);
       }},
      {"made to be filled", L"abc",
       [](WideString& text) { std::fill_n(StringBuilder<wchar_t>::newBlock(text, 5), 5, L'x'); }},
  };
  for (const auto& [name, start, change] : wideChanges) {
    WideString text = start;
    change(text);
    expectWide(text, name);
  }

  const auto expectNarrow = [](const Utf8String& text, const char* name) {
    EXPECT_EQ(storedLength(text), -1) << name;
    const int length = text.getLength();
    EXPECT_EQ(storedLength(text), length) << name;
  };
  using NarrowMake = Utf8String (*)();
  const std::pair<const char*, NarrowMake> narrow[] = {
      {"made", [] { return Utf8String("a\xC3\xA9"); }},
      {"append", [] { return Utf8String("a") += "\xC3\xA9"; }},
      {"part", [] { return Utf8String("xa\xC3\xA9").getSubString(1); }},
      {"from wide text", [] { return StringHelper::wideToUtf8(L"a\xE9"); }},
      {"gathered", [] { return gathered("a\xC3\xA9"); }},
  };
  for (const auto& [name, make] : narrow) expectNarrow(make(), name);

  // These are counted before they change, so that the change must forget the count.
  using NarrowChange = void (*)(Utf8String&);
  const std::tuple<const char*, const char*, NarrowChange> narrowChanges[] = {
      {"insert", "ab", [](Utf8String& text) { text.insert(1, "\xC3\xA9"); }},
      {"assign in place after a count", "ab", [](Utf8String& text) { text = "\xC3\xA9"; }},
      {"replace in place after a count", "\xC3\xA9x",
       [](Utf8String& text) { text.replace("\xC3\xA9", "ab"); }},
  };
  for (const auto& [name, start, change] : narrowChanges) {
    Utf8String text = start;
    text.getLength();
    change(text);
    expectNarrow(text, name);
  }
  EXPECT_EQ(storedLength(Utf8String()), 0);
  EXPECT_EQ(storedLength(AnsiString(reinterpret_cast<const unsigned char*>("ab"))), -1);
}

// A large block is backed a stretch at a time. Units added in bulk may run past the stretch, and
// those added one by one after them must still grow the block at its end.
TEST(StringBuilder, GathersALargeTextHoweverItsUnitsCome) {
  StringBuilder<char> builder;
  std::string expected;
  const std::pair<std::size_t, bool> steps[] = {
      {9 << 20, false}, {4 << 20, true}, {8 << 20, false}};
  for (const auto& [count, inBulk] : steps) {
    const char unit = static_cast<char>('a' + expected.size() % 26);
    if (inBulk) {
      std::fill_n(builder.extend(count), count, unit);
    } else {
      for (std::size_t i = 0; i < count; ++i) builder += unit;
    }
    expected.append(count, unit);
  }
  builder.append(3, ' ') += "xyz";
  expected += "   xyz";
  Utf8String text;
  builder.take(text);
  EXPECT_TRUE(text.view() == expected);
  EXPECT_EQ(text.getBufferLength(), static_cast<int>(expected.size() + 1));
}

TEST(StringBuilder, RefusesMoreUnitsThanABlockCanHoldAndKeepsItsText) {
  constexpr std::size_t kLargest = std::numeric_limits<std::size_t>::max();
  StringBuilder<wchar_t> builder;
  builder += L"abc";
  for (const std::size_t count :
       {kLargest, kLargest - 2, kLargest - 3, kLargest / 2, kLargest / sizeof(wchar_t) + 1}) {
    EXPECT_THROW(builder.append(count, L'x'), std::bad_alloc) << count;
    EXPECT_THROW(builder.extend(count), std::bad_alloc) << count;
    EXPECT_THROW(builder.reserve(count), std::bad_alloc) << count;
    EXPECT_TRUE(builder.view() == L"abc");
  }
  builder.append(2, L'd') += L'e';
  WideString text;
  builder.take(text);
  EXPECT_STREQ(text, L"abcdde");

  // The bytes asked of the heap, header and terminator included.
  test::LogCapture log;
  StringBuilder<char> empty;
  EXPECT_THROW(empty.reserve(std::size_t{1} << 31), std::bad_alloc);
  EXPECT_THAT(log.errors(), testing::ElementsAre("Allocate memory(2147483661) error!"));
  EXPECT_THROW(empty.reserve(kLargest), std::bad_alloc);
  EXPECT_THROW(empty.append(kLargest, 'x'), std::bad_alloc);
  EXPECT_TRUE(empty.empty());
}

TEST(Format, HasTheWindowsMeaningsOnEveryTarget) {
  using platform::format;
  EXPECT_EQ(format(L"%s %S %hs %-4ls|%c", L"中", "é", "n", L"w", L'文'), L"中 é n w   |文");
  EXPECT_EQ(format("%ld %lu %I64d %lld", -1, -1, -(1LL << 40), 1LL << 40),
            "-1 4294967295 -1099511627776 1099511627776");
  EXPECT_EQ(format("%04x %#X %+d %5.3d %*d %.2s %%", 0x1B, 255, 7, 5, -3, 1, "abc"),
            "001b 0XFF +7   005 1   ab %");
  EXPECT_EQ(format("%f %08.2f %g %g %.3e", 1.5, -3.14159, 1e-5, 100000.0, 12345.678),
            "1.500000 -0003.14 1e-05 100000 1.235e+04");
}

TEST(Scan, StoresFieldsUntilOneFails) {
  int number = 0, hex = 0;
  float real = 0;
  wchar_t word[4] = {};
  EXPECT_EQ(platform::scan(L" -12,ff 1.5e1 abcdef", L"%d,%x%f%3s", &number, &hex, &real, word), 4);
  EXPECT_EQ(std::tuple(number, hex, real, std::wstring(word)), std::tuple(-12, 255, 15.f, L"abc"));
  EXPECT_EQ(platform::scan("3.x", "%d.%d", &number, &hex), 1);
  EXPECT_EQ(platform::scan("  ", "%d", &number), -1);
}

TEST(TextHelpers, WriteNumbersAndErrors) {
  EXPECT_EQ(convertToString(true).view(), L"true");
  EXPECT_EQ(convertToString(static_cast<signed char>(-5)).view(), L"-5");
  EXPECT_EQ(convertToString(~0ULL).view(), L"18446744073709551615");
  EXPECT_EQ(convertToString(0.1f).view(), L"0.1");
  EXPECT_EQ(convertToString(1.0 / 3).view(), L"0.3333333333333333");

  WideString error = getErrorString(2);
  EXPECT_FALSE(error.isEmpty());
  EXPECT_EQ(error.find('\n'), -1);
}

TEST(TextHelpers, ConsumeFromTheFront) {
  WideString text = L"  # a\n# b\n  key_1 = 5";
  skipComments(text);
  EXPECT_EQ(readToken(text).view(), L"key_1");
  skipSpaces(text);
  EXPECT_TRUE(readToken(text).isEmpty());
  EXPECT_EQ(text.view(), L"= 5");
  skipLine(text);
  EXPECT_TRUE(text.isEmpty());
}

}  // namespace
}  // namespace zek
