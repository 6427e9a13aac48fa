#include <gmock/gmock.h>

#include "support/Peer.h"

namespace {

using test::Peer;
using testing::ContainsRegex;
using testing::HasSubstr;
using testing::StartsWith;

TEST(Helper, WalksFromTheEntranceToThePlayingPage) {
  Peer helper({HOST_PROGRAM, "helper"});
  ASSERT_EQ(helper.wait(), 0);
  EXPECT_THAT(helper.output(), StartsWith("entrance\n> set up the emulator\n"));
  EXPECT_THAT(helper.output(), ContainsRegex("app installed: missing\n> install the app\n"));
  EXPECT_THAT(helper.output(), ContainsRegex("app installed: in progress; playing\n"));
  EXPECT_THAT(helper.output(), HasSubstr("  adb disconnect\n  adb connect 127.0.0.1:21503\n"));
}

}  // namespace
