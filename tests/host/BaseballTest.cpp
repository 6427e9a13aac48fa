#include <gmock/gmock.h>

#include <filesystem>

#include "support/Folders.h"
#include "support/Peer.h"

namespace {

using test::Peer;
using testing::ContainsRegex;
using testing::HasSubstr;
using testing::StartsWith;

TEST(Baseball, PlaysThroughTheReceiverToTheResultsPage) {
  Peer power({HOST_PROGRAM, "baseball", "--seed", "2024"});
  ASSERT_EQ(power.wait(), 0);
  EXPECT_THAT(power.output(), StartsWith("player 1, pitch  1: 108 m/s, home run, 182 m\n"));
  // Ten home runs: the long hit's achievement, and not the one for pitches missed.
  EXPECT_THAT(power.output(), ContainsRegex("pitch 10: .*Results.*reward: 170"));

  // Options alone play the same game.
  Peer alone({HOST_PROGRAM, "--seed", "2024"});
  ASSERT_EQ(alone.wait(), 0);
  EXPECT_EQ(alone.output(), power.output());

  Peer pair({HOST_PROGRAM, "baseball", "--mode", "accuracy", "--players", "2"});
  ASSERT_EQ(pair.wait(), 0);
  EXPECT_THAT(pair.output(), ContainsRegex("player 2, pitch 10: .*Bo: [1-8][0-9] points.*rank 2"));
}

TEST(Baseball, ShowsWhatTheEngineFoundWrong) {
  // A copy of the host whose folder lacks the game module.
  test::TempFolder folder;
  const std::filesystem::path bin = std::filesystem::path(HOST_PROGRAM).parent_path();
  for (const auto& entry : std::filesystem::directory_iterator(bin)) {
    const std::string name = entry.path().filename().string();
    if (name == "zekhost") {
      std::filesystem::copy_file(entry.path(), folder / name);
    } else if (name.find("baseballgame") == std::string::npos) {
      std::filesystem::create_symlink(entry.path(), folder / name);
    }
  }
  Peer host({(folder / "zekhost").string(), "baseball"});
  EXPECT_EQ(host.wait(), 1);
  EXPECT_THAT(host.errors(), HasSubstr("error: Cannot load the module"));
}

}  // namespace
