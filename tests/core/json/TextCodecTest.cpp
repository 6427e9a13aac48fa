#include <gmock/gmock.h>

#include "HexStreams.h"
#include "zek/core/Character.h"
#include "zek/core/TextReader.h"
#include "zek/core/TextWriter.h"

namespace zek {
namespace {

using test::hexStream;
using test::takeHex;

class TextCodec : public testing::Test {
 protected:
  ~TextCodec() override { setCodePage(0); }

  template <class T = wchar_t>
  static String_T<T> decode(const char* hex, TextReader::CharacterSet set) {
    String_T<T> text;
    EXPECT_TRUE(TextReader(hexStream(hex).get(), set).read(text));
    return text;
  }

  template <class T>
  static std::string encode(const String_T<T>& text, TextReader::CharacterSet set) {
    const auto bytes = hexStream();
    EXPECT_TRUE(TextWriter(bytes.get(), static_cast<TextWriter::CharacterSet>(set)).write(text));
    return takeHex(*bytes);
  }
};

TEST_F(TextCodec, ReadsAndWritesEachSetThroughEachStringType) {
  const struct {
    TextReader::CharacterSet set;
    int codePage;
    const char* hex;
    const wchar_t* text;
  } cases[] = {
      {TextReader::Utf8, 936, "41 C3 A9 E4 B8 AD", L"A\xE9\x4E2D"},
      {TextReader::Utf8, 0, "EF BB BF F0 9F 98 A2", L"\xFEFF\xD83D\xDE22"},
      {TextReader::Wide, 936, "41 00 2D 4E", L"A\x4E2D"},
      {TextReader::Wide, 0, "FF FE 3D D8 22 DE", L"\xFEFF\xD83D\xDE22"},
      {TextReader::Ansi, 936, "D6 D0 41", L"\x4E2D\x41"},
      {TextReader::Ansi, 1252, "E9 41 80", L"\xE9\x41\x20AC"},
  };
  for (const auto& [set, codePage, hex, text] : cases) {
    setCodePage(codePage);
    EXPECT_STREQ(decode(hex, set), text);
    EXPECT_EQ(encode(WideString(text), set), hex);
    EXPECT_EQ(encode(decode<char>(hex, set), set), hex);
    if (codePage != 0) {
      EXPECT_EQ(encode(decode<unsigned char>(hex, set), set), hex);
    }
  }
}

TEST_F(TextCodec, TakesMalformedInputForWhatItIs) {
  const std::pair<const char*, const wchar_t*> utf8[] = {
      {"C3 41 42", L"CB"},
      {"E4 B8", L"\x138"},
      {"41 00 A1", L"A!"},
      {"F0 9F 98", L"p\x1F\x18"},
      {"F0 9F E4 B8 AD", L"p\x1F\x4E2D"},
      {"F0 9F 98 F0 9F 98 A2", L"p\x1F\x18\xD83D\xDE22"},
      {"F0 81 81 A1 F4 A1 A1 A1", L"p\x01\x01!t!!!"},
  };
  for (const auto& [hex, text] : utf8) EXPECT_STREQ(decode(hex, TextReader::Utf8), text) << hex;

  EXPECT_STREQ(decode("41 00 42", TextReader::Wide), L"A");
  setCodePage(936);
  EXPECT_STREQ(decode("41 D6", TextReader::Ansi), L"A");
}

TEST_F(TextCodec, ReadsLinesAndSharesItsPositionWithCopies) {
  TextReader reader(hexStream("61 0D 62 0D 0A 0A 63 0A").get(), TextReader::Utf8);
  TextReader copy = reader;
  WideString line;
  EXPECT_TRUE(reader.readLine(line) && line == L"ab");
  EXPECT_TRUE(copy.readLine(line) && line == L"");
  EXPECT_TRUE(reader.readLine(line) && line == L"c");
  EXPECT_TRUE(!reader.readLine(line) && line == L"c");
  EXPECT_TRUE(reader.read(line) && line == L"");
}

TEST_F(TextCodec, PrintsAndIsClosedByAFailedOpen) {
  const auto bytes = hexStream();
  TextWriter writer(bytes.get(), TextWriter::Utf8);
  EXPECT_EQ(writer.print(L"%s=%d", L"\xE9", 7), 3);
  EXPECT_EQ(takeHex(*bytes), "C3 A9 3D 37");
  EXPECT_FALSE(writer.open(bytes.get(), static_cast<TextWriter::CharacterSet>(3)));
  EXPECT_EQ(writer.print(L"a"), -1);
  EXPECT_EQ(TextWriter(new test::ShortOutput, TextWriter::Wide).print(L"ab"), -1);

  TextReader reader(bytes.get(), TextReader::Utf8);
  WideString text;
  EXPECT_FALSE(reader.open(nullptr, TextReader::Utf8));
  EXPECT_FALSE(reader.read(text));
}

}  // namespace
}  // namespace zek
