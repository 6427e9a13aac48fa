#include <gmock/gmock.h>

#include <filesystem>
#include <optional>
#include <regex>

#include "platform/Environment.h"
#include "support/Folders.h"
#include "support/Peer.h"

namespace {

using test::Peer;
using testing::ContainsRegex;
using testing::HasSubstr;
using testing::StartsWith;

TEST(Helper, WalksFromTheEntranceToThePlayingPageAndLeavesTheUsersFilesAlone) {
  // The user's profile, as the host finds it.
  test::TempFolder user;
  const std::optional<std::string> oldHome = platform::getEnvironment("HOME");
  const std::optional<std::string> oldProfile = platform::getEnvironment("USERPROFILE");
  platform::setEnvironment("HOME", user.path().string());
  platform::setEnvironment("USERPROFILE", user.path().string());
  Peer helper({HOST_PROGRAM, "helper"});
  const int status = helper.wait();
  platform::setEnvironment("HOME", oldHome);
  platform::setEnvironment("USERPROFILE", oldProfile);
  ASSERT_EQ(status, 0);
  EXPECT_TRUE(std::filesystem::is_empty(user.path()));
  // The motion driver had a profile of the host's, which has gone.
  const std::string output = helper.output();
  std::smatch folder;
  ASSERT_TRUE(std::regex_search(output, folder, std::regex("UserWindowsDir = (.*) \n")));
  EXPECT_FALSE(std::filesystem::exists(folder[1].str()));

  EXPECT_THAT(helper.output(), StartsWith("entrance\n> set up the emulator\n"));
  EXPECT_THAT(helper.output(), ContainsRegex("app installed: missing\n> install the app\n"));
  EXPECT_THAT(helper.output(), ContainsRegex("app installed: in progress; playing\n"));
  EXPECT_THAT(helper.output(), HasSubstr("  adb disconnect\n  adb connect 127.0.0.1:21503\n"));
}

}  // namespace
