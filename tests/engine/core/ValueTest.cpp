#include <climits>
#include <thread>

#include "Fixtures.h"
#include "corvane/Ansi.h"
#include "corvane/Clock.h"
#include "corvane/DateTime.h"
#include "support/Hex.h"

namespace Corvane {
namespace {

TEST(String, FormatsSearchesAndCuts) {
  FString text = L"3";
  text.Format(L"%sa%d%s", text, 120, L"m");
  EXPECT_EQ(text, L"3a120m");
  EXPECT_EQ(text.Find(L"a"), 1);
  EXPECT_EQ(text.Find(L"A"), -1);
  EXPECT_EQ(text.Left(1) + text.Mid(2, 3), L"3120");
  EXPECT_EQ(text.Mid(9) + text.Left(-1), L"");
  EXPECT_EQ(text.CompareNoCase(L"3A120M"), 0);
  EXPECT_GT(text.CompareNoCase(L"3A120"), 0);
}

TEST(String, ReadsTheNumberAtItsStart) {
  const std::pair<const wchar_t*, int> cases[] = {
      {L" -12 m", -12}, {L"+7", 7}, {L"x1", 0}, {L"", 0}, {L"99999999999", INT_MAX}};
  for (const auto& [text, number] : cases) EXPECT_EQ(appStrToInt(text), number) << narrow(text);
}

TEST(String, AnsiTextIsCutToItsRoom) {
  char ansi[4];
  wchar_t wide[8];
  EXPECT_EQ(appUnicodeToAnsi(ansi, L"adb.exe", 4), 4);
  EXPECT_EQ(appAnsiToUnicode(wide, ansi, 8), 4);
  EXPECT_EQ(FString(wide), L"adb");
}

TEST(Array, RemovesOnlyWhatExists) {
  TArray<int> numbers{1, 2, 3, 4};
  numbers.Remove(2, 10);
  numbers.Remove(2);
  numbers.Remove(-1);
  EXPECT_THAT(numbers, testing::ElementsAre(1, 2));
}

TEST(Archive, ReadsItsOwnBytesAndStopsAtTheirEnd) {
  TArray<std::uint8_t> bytes;
  FMemoryWriter(bytes, 512) << FString(L"A\u4E2D") << -2 << 1.0f;
  EXPECT_EQ(test::toHex(bytes.GetData(), bytes.Num()),
            "02 00 00 00 41 00 2D 4E FE FF FF FF 00 00 80 3F");

  FString text;
  std::int32_t number = 0;
  FMemoryReader reader(bytes);
  reader << text << number;
  EXPECT_EQ(text, L"A\u4E2D");
  EXPECT_EQ(number, -2);
  EXPECT_FALSE(reader.IsError());
  reader << text;
  EXPECT_TRUE(reader.IsError());
  EXPECT_EQ(text, L"");
}

TEST(Clock, OneClockServesTimeTicksAndDate) {
  appSetTime(86'400 * 365.0);
  for (int i = 0; i < 3'050; ++i) appAdvanceTime(0.02f);
  EXPECT_EQ(appGetHightSystemTime(), 31'536'061);
  EXPECT_EQ(appGetTimeTick(), 31'536'061'000);
  EXPECT_EQ(FDateTime::FormatString(FDateTime::GetTickCount()), L"1971-01-01 00:01:01");
}

TEST(Log, KeepsEveryLineOfTwoThreads) {
  const EngineFolder folder;
  LogLines log;
  ASSERT_TRUE(appGetLog()->SetFile(folder.pathOf("log/engine.log")));
  const auto write = [] {
    for (int i = 0; i < 200; ++i) appGetLog()->Log(L"adb", L"ok");
  };
  std::thread other(write);
  write();
  other.join();
  appGetLog()->Flush();

  std::string expected;
  for (int i = 0; i < 400; ++i) expected += "adb: ok\n";
  EXPECT_EQ(test::readFile(folder / "log/engine.log"), expected);
  EXPECT_EQ(log.take(), Lines(400, "ok"));
  appGetLog()->SetFile({});
}

}  // namespace
}  // namespace Corvane
