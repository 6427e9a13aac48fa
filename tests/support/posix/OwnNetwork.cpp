#include "support/OwnNetwork.h"

#include <gtest/gtest.h>
#include <net/if.h>
#include <sys/ioctl.h>

#include <cstring>

#include "platform/Environment.h"
#include "platform/Library.h"
#include "platform/Socket.h"
#include "support/Peer.h"

namespace test {
namespace {

/// Set in the run that has a network of its own.
constexpr const char* kOwnNetwork = "ZEK_TEST_OWN_NETWORK";

bool bringLoopbackUp() {
  const platform::net::UniqueSocket socket(platform::net::openUdp());
  ifreq loopback{};
  std::strcpy(loopback.ifr_name, "lo");
  loopback.ifr_flags = IFF_UP;
  return ioctl(socket.get(), SIOCSIFFLAGS, &loopback) == 0;
}

}  // namespace

bool inOwnNetwork() {
  if (platform::getEnvironment(kOwnNetwork)) {
    EXPECT_TRUE(bringLoopbackUp());
    return true;
  }
  if (Peer({"unshare", "-rn", "true"}).wait() != 0) return true;
  const testing::TestInfo& test = *testing::UnitTest::GetInstance()->current_test_info();
  Peer inner({"unshare", "-rn", "env", std::string(kOwnNetwork) + "=1",
              platform::programPath().string(),
              std::string("--gtest_filter=") + test.test_suite_name() + "." + test.name()});
  EXPECT_EQ(inner.wait(), 0) << inner.output();
  return false;
}

}  // namespace test
