#include "zek/core/Config.h"

#include <gmock/gmock.h>

#include "platform/Text.h"
#include "support/Folders.h"
#include "zek/core/ArchiveFactory.h"

namespace zek {
namespace {

TEST(Config, FindsAKeyAnywhereAfterItsSection) {
  const test::TempFolder folder;
  test::writeFile(
      folder / "settings.ini",
      "early=1\n[A]\r\n#x=9\nx1=5\nx\n x = 1 \r\na-b=1\nempty=\nempty=1\n"
      "  [Net]\nPort = 8080abc\nname = \xE4\xB8\xAD = b # c\non=TRUE\nhuge=99999999999");
  const WideString path(platform::fromPath(folder / "settings.ini"));

  const std::tuple<const wchar_t*, const wchar_t*, int> numbers[] = {
      {L"a", L"X", 1},       {L"net", L"PORT", 8080},
      {L"A", L"port", 8080}, {L"Net", L"x", -7},
      {L"A", L"early", -7},  {L"A", L"a-b", -7},
      {L"A", L"empty", -7},  {L"None", L"x", -7},
      {L"Net", L"name", 0},  {L"Net", L"huge", 2147483647},
  };
  const Handle<Archive> archive = ArchiveFactory::openArchive(path);
  for (const auto& [section, key, expected] : numbers) {
    EXPECT_EQ(getConfigInteger(archive, section, key, -7), expected) << platform::toUtf8(key);
  }

  EXPECT_STREQ(getConfigString(path, L"Net", L"name", L""), L"\x4E2D = b # c");
  EXPECT_TRUE(getConfigBoolean(path, L"Net", L"on", false));
  EXPECT_FALSE(getConfigBoolean(path, L"A", L"x", true));
  EXPECT_TRUE(getConfigBoolean(path, L"A", L"none", true));
  EXPECT_EQ(getConfigInteger(path + L".missing", L"A", L"x", 3), 3);
  EXPECT_STREQ(getConfigString(nullptr, L"A", L"x", L"fallback"), L"fallback");
}

}  // namespace
}  // namespace zek
