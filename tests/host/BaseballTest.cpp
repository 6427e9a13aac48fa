#include <gmock/gmock.h>

#include "support/Peer.h"

namespace {

using test::Peer;
using testing::ContainsRegex;
using testing::StartsWith;

TEST(Baseball, PlaysThroughTheReceiverToTheResultsPage) {
  Peer power({HOST_PROGRAM, "baseball", "--seed", "2024"});
  ASSERT_EQ(power.wait(), 0);
  EXPECT_THAT(power.output(), StartsWith("player 1, pitch  1: 108 m/s, home run, 182 m\n"));
  EXPECT_THAT(power.output(), ContainsRegex("pitch 10: .*Results.*reward: 200"));

  // Options alone play the same game.
  Peer alone({HOST_PROGRAM, "--seed", "2024"});
  ASSERT_EQ(alone.wait(), 0);
  EXPECT_EQ(alone.output(), power.output());

  Peer pair({HOST_PROGRAM, "baseball", "--mode", "accuracy", "--players", "2"});
  ASSERT_EQ(pair.wait(), 0);
  EXPECT_THAT(pair.output(), ContainsRegex("player 2, pitch 10: .*Bo: [1-8][0-9] points.*rank 2"));
}

}  // namespace
