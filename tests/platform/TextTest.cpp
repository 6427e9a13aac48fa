#include "platform/Text.h"

#include <gtest/gtest.h>

#include "support/Peer.h"

namespace {

TEST(Text, ConvertsAsPythonDoes) {
  test::Peer python(
      {"/usr/bin/python3", "-c",
       "import sys; sys.stdout.buffer.write('a\\xe9\\u4e2d\\U0001f600\\n'.encode())"});
  const std::string utf8 = python.readLine();
  const std::wstring wide = {L'a', 0xE9, 0x4E2D, 0xD83D, 0xDE00};
  EXPECT_EQ(platform::fromUtf8(utf8), wide);
  EXPECT_EQ(platform::toUtf8(wide), utf8);
  EXPECT_EQ(platform::fromPath(platform::toPath(wide)), wide);
  EXPECT_EQ(python.wait(), 0);
}

TEST(Text, ReplacesWhatIsMalformed) {
  EXPECT_EQ(platform::fromUtf8("\xE4\xB8x\xC0\x80\xF0\x9F"), L"\uFFFDx\uFFFD\uFFFD\uFFFD");
  EXPECT_EQ(platform::toUtf8(std::wstring{0xD83D, L'x'}), "\xEF\xBF\xBDx");
}

}  // namespace
