#include "zek/core/CommandLine.h"

#include <gmock/gmock.h>

#include <cstdlib>
#include <filesystem>

#include "platform/Text.h"

namespace zek {
namespace {

using Words = std::vector<std::wstring>;

Words split(const wchar_t* line) {
  wchar_t** argv = nullptr;
  int argc = 0;
  parseArguments(line, argv, argc);
  EXPECT_EQ(argv[argc], nullptr);
  Words words(argv, argv + argc);
  std::free(argv);
  return words;
}

TEST(CommandLine, SplitsByTheWindowsRules) {
  const std::pair<const wchar_t*, Words> cases[] = {
      {L"", {L""}},
      {L" \t ", {L""}},
      {L" a", {L"", L"a"}},
      {LR"("my dir\"p.exe a)", {LR"(my dir\p.exe)", L"a"}},
      {L"p \"a b c\"\td  ", {L"p", L"a b c", L"d"}},
      {LR"(p a\"b)", {L"p", LR"(a"b)"}},
      {LR"(p a\\"b c" d)", {L"p", LR"(a\b c)", L"d"}},
      {LR"(p a\\\"b c)", {L"p", LR"(a\"b)", L"c"}},
      {LR"(p a\\b\ c\)", {L"p", LR"(a\\b\)", LR"(c\)"}},
      {LR"(p "a""b c)", {L"p", LR"(a"b)", L"c"}},
      {LR"(p "" "open end)", {L"p", L"", L"open end"}},
  };
  for (const auto& [line, words] : cases) EXPECT_EQ(split(line), words) << platform::toUtf8(line);
}

TEST(CommandLine, CountsTheClosingPointerAndTheTerminators) {
  int pointers = 0;
  int characters = 0;
  parseArguments(L"run \"a b\"", nullptr, nullptr, &pointers, &characters);
  EXPECT_EQ(pointers, 3);
  EXPECT_EQ(characters, 8);
}

TEST(CommandLine, FindsNamedValues) {
  EXPECT_STREQ(parseArgumentString(L"size=10 size=11", L"size", L"none"), L"10");
  EXPECT_STREQ(parseArgumentString(L"sizes=9 Size=8 size = 10", L"size", L"none"), L"none");
  EXPECT_STREQ(parseArgumentString(L"p \"size = 10\"", L"size", L"none"), L" 10");

  const wchar_t* line = L"port=8080 empty= word=abc \"low= -7x\" big=5000000000";
  EXPECT_EQ(parseArgumentInt(line, L"port", 1), 8080);
  EXPECT_EQ(parseArgumentInt(line, L"missing", 1), 1);
  EXPECT_EQ(parseArgumentInt(line, L"empty", 1), 1);
  EXPECT_EQ(parseArgumentInt(line, L"word", 1), 0);
  EXPECT_EQ(parseArgumentInt(line, L"low", 1), -7);
  EXPECT_EQ(parseArgumentInt(line, L"big", 1), 2147483647);
  EXPECT_EQ(parseArgumentInt64(line, L"big", 1), 5000000000);
}

TEST(CommandLine, NamesTheProgramWithForwardSlashes) {
  const std::string name = platform::toUtf8(getAppName().view());
  const std::string folder = platform::toUtf8(getAppPath().view());
  EXPECT_TRUE(std::filesystem::exists(name));
  EXPECT_EQ(name.find('\\'), std::string::npos);
  EXPECT_THAT(folder, testing::EndsWith("/"));
  EXPECT_THAT(name, testing::StartsWith(folder + "zekcore_tests"));
}

}  // namespace
}  // namespace zek
