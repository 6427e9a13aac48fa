#include <gtest/gtest.h>

#include <string>
#include <thread>

#include "support/Hex.h"
#include "support/Peer.h"
#include "zek/core/StringHelper.h"

namespace zek {
namespace {

class CodePage : public testing::Test {
  void TearDown() override { setCodePage(0); }
};

TEST_F(CodePage, ConvertsAsPythonDoes) {
  const struct {
    const char* name;
    int number;
    const wchar_t* text;
  } pages[] = {
      {"GB2312", 936, L"a中文镕b"},
      {"Shift_JIS", 932, L"aｱ表示b"},
      {"latin1", 1252, L"é€x"},
  };
  for (const auto& [name, number, text] : pages) {
    std::string codes;
    for (const wchar_t unit : std::wstring_view(text)) codes += std::to_string(unit) + ",";
    test::Peer python({"/usr/bin/python3", "-c",
                       "print(''.join(map(chr, [" + codes + "])).encode('cp" +
                           std::to_string(number) + "').hex())"});
    const test::Bytes expected = test::fromHex(python.readLine());

    ASSERT_TRUE(setCodePage(name));
    EXPECT_EQ(getCodePage(), number);
    const AnsiString ansi = StringHelper::wideToAnsi(text);
    EXPECT_EQ(test::toHex(ansi.getBuffer(), ansi.view().size()), test::toHex(expected));
    EXPECT_EQ(StringHelper::ansiToWide(ansi).view(), text);

    // Only a lead byte of this very page takes a second byte.
    ASSERT_EQ(ansi.getLength(), WideString(text).getLength());
    for (int i = 0; i < ansi.getLength(); ++i) EXPECT_EQ(ansi[i], text[i]);
  }
}

TEST_F(CodePage, StopsAtATerminatorBehindALeadByte) {
  setCodePage(936);
  const test::Bytes text = test::fromHex("D6 D0 D6 00");
  int code = 0;
  EXPECT_EQ(stringLength(text.data()), 1);
  EXPECT_EQ(stringChar(&text[2], code), &text[3]);
}

TEST_F(CodePage, RefusesAnUnknownNameAndConvertsNothingInAnUnknownPage) {
  EXPECT_TRUE(setCodePage(12345));
  EXPECT_FALSE(setCodePage("utf-8"));
  EXPECT_EQ(getCodePage(), 12345);
  EXPECT_TRUE(StringHelper::wideToAnsi(L"a").isEmpty());
}

TEST_F(CodePage, ConvertsAlikeEachTimeAndOnEveryThread) {
  for (const int page : {949, 936, 932}) {
    setCodePage(page);
    const std::wstring text = page == 949 ? L"\uAC00a\uAC01" : L"a\u4E2D\u6587b";
    using Bytes = std::basic_string<unsigned char>;
    const Bytes first(StringHelper::wideToAnsi(text.c_str()).view());
    EXPECT_FALSE(first.empty()) << page;
    EXPECT_EQ(Bytes(StringHelper::wideToAnsi(text.c_str()).view()), first) << page;
    EXPECT_EQ(StringHelper::ansiToWide(first.c_str()).view(), text) << page;
    Bytes onOtherThread;
    std::thread([&] { onOtherThread = StringHelper::wideToAnsi(text.c_str()).view(); }).join();
    EXPECT_EQ(onOtherThread, first) << page;
  }
}

}  // namespace
}  // namespace zek
