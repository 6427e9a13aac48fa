#include <net/if.h>
#include <net/route.h>
#include <sys/ioctl.h>

#include <cstring>

#include "../PluginTest.h"
#include "platform/Environment.h"
#include "platform/Library.h"
#include "support/Peer.h"

namespace test {
namespace {

/// Names the network that a test left for one of its own.
constexpr const char* kOuterNetwork = "INPUT_TEST_OUTER_NETWORK";

std::string currentNetwork() {
  return std::filesystem::read_symlink("/proc/self/ns/net");
}

/// Brings the loopback interface up and sends everything there, broadcasts too.
bool routeAllToLoopback() {
  const platform::net::UniqueSocket socket(platform::net::openUdp());
  ifreq loopback{};
  std::strcpy(loopback.ifr_name, "lo");
  loopback.ifr_flags = IFF_UP;
  rtentry route{};
  route.rt_dst.sa_family = route.rt_genmask.sa_family = AF_INET;
  route.rt_flags = RTF_UP;
  route.rt_dev = loopback.ifr_name;
  return ioctl(socket.get(), SIOCSIFFLAGS, &loopback) == 0 &&
         ioctl(socket.get(), SIOCADDRT, &route) == 0;
}

/// Runs the current test again in a network namespace, which its broadcasts cannot leave.
void rerunInOwnNetwork() {
  if (Peer({"unshare", "-rn", "true"}).wait() != 0) {
    GTEST_SKIP() << "This machine allows no network namespace.";
  }
  const testing::TestInfo& test = *testing::UnitTest::GetInstance()->current_test_info();
  Peer inner({"unshare", "-rn", "env", std::string(kOuterNetwork) + "=" + currentNetwork(),
              platform::programPath(),
              std::string("--gtest_filter=") + test.test_suite_name() + "." + test.name()});
  EXPECT_EQ(inner.wait(), 0) << inner.output();
}

using PhoneSearch = PluginTest;

TEST_F(PhoneSearch, ListsEachPhoneOnceAndCallsBackAtTheLimit) {
  const auto outer = platform::getEnvironment(kOuterNetwork);
  if (!outer) return rerunInOwnNetwork();
  ASSERT_NE(*outer, currentNetwork());
  ASSERT_TRUE(routeAllToLoopback());

  Peer phones = Peer::python("answering_phone.py",
                             {"127.0.0.2=RequestConnect", "127.0.0.3=", "127.0.0.4=小明的手机",
                              "127.0.0.4=again", "127.0.0.5=" + std::string(400, 'x')});
  ASSERT_EQ(phones.readLine(), "listening");
  int calls = 0;
  const auto count = [](void* counter) { ++*static_cast<int*>(counter); };
  GInputManager.SearchWifiDevice(8, count, &calls);
  tick(1 + 64);
  ASSERT_EQ(phones.readLine(), "RequestConnect");

  GInputManager.SearchWifiDevice(0, nullptr, nullptr);
  tick(7 * 64 - 1);
  EXPECT_EQ(calls, 0);
  tick();
  EXPECT_EQ(calls, 1);
  tick(64);
  EXPECT_EQ(calls, 1);

  const auto& found = GInputManager.GetWifiInfoList();
  ASSERT_EQ(found.Num(), 2);
  EXPECT_STREQ(found[0].Reply, L"小明的手机");
  EXPECT_STREQ(found[0].Address, L"127.0.0.4");
  EXPECT_EQ(found[1].Reply, std::wstring(259, L'x'));

  GInputManager.SearchWifiDevice(0, nullptr, nullptr);
  tick(2 * 64);
  EXPECT_TRUE(found.IsEmpty());
}

}  // namespace
}  // namespace test
