#include <gmock/gmock.h>

#ifndef _WIN32
#include <fcntl.h>
#include <sys/resource.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <vector>
#endif

#include "core_support/LogCapture.h"
#include "core_support/ManualClock.h"
#include "net/tcp/TcpFixtures.h"
#include "support/OwnNetwork.h"
#include "support/Sockets.h"

namespace zek {
namespace {

namespace net = platform::net;

using ::testing::ElementsAre;
using ::testing::StartsWith;

class TcpServerTest : public ::testing::Test {
 protected:
  bool admits(Ipv4Address host) { return server_->permission({host, 1}); }

  /// Ticks until the server has closed the client's connection.
  bool turnsAway(const net::UniqueSocket& client) {
    const bool answered = test::waitUntil([&] {
      server_->onTick(0);
      return net::waitReadable(client.get(), 0) > 0;
    });
    return answered && test::receiveUpTo(client, 1).empty();
  }

  using Server = test::CollectingServer<test::PlainConnection>;
  test::LogCapture log_;
  Handle<Server> server_ = Server::createInstance();
};

TEST_F(TcpServerTest, RefusedNetworksWinOverPermittedOnes) {
  EXPECT_TRUE(admits({8, 8, 8, 8}));

  // The second network has the address of the first, and a wider mask.
  server_->addPermissionAddress({10, 0, 2, 3}, {255, 255, 0, 0});
  EXPECT_FALSE(admits({10, 1, 0, 1}));
  server_->addPermissionAddress({10, 1, 0, 0}, {255, 0, 0, 0});
  EXPECT_TRUE(admits({10, 1, 0, 1}));

  server_->addRejectAddress({10, 0, 0, 0}, {255, 255, 255, 0});
  server_->addRejectAddress({10, 0, 0, 0}, {255, 255, 0, 0});
  EXPECT_FALSE(admits({10, 0, 9, 9}));
  EXPECT_TRUE(admits({10, 1, 0, 1}));
  EXPECT_THAT(log_.lines(),
              ElementsAre("debug: Reject (10.1.0.1:1)", "debug: Reject (10.0.9.9:1)"));

  server_->clearRejectAddress();
  EXPECT_TRUE(admits({10, 0, 9, 9}));
  server_->clearpermissionAddress();
  EXPECT_TRUE(admits({8, 8, 8, 8}));
}

TEST_F(TcpServerTest, ClosesPeersThatAreRefusedOrNotTaken) {
  server_->addRejectAddress({127, 0, 0, 2}, net::kBroadcastAddress);
  EXPECT_TRUE(turnsAway(test::connectTo(server_->port(), {127, 0, 0, 2})));
  EXPECT_THAT(log_.lines(), ElementsAre(StartsWith("debug: Reject (127.0.0.2:")));

  const net::UniqueSocket admitted = test::connectTo(server_->port());
  ASSERT_TRUE(server_->waitFor(1));
  EXPECT_EQ(server_->connections[0]->getConnectionState(), TcpConnection::Connected);
  EXPECT_FALSE(server_->accept(server_->connections[0]));

  server_->wantsPeer = [] { return false; };
  EXPECT_TRUE(turnsAway(test::connectTo(server_->port())));
  EXPECT_EQ(server_->connections.size(), 1);
}

TEST_F(TcpServerTest, SpreadsABurstOverSeveralTicks) {
  test::ManualClock clock(0xFFFFFFF0);
  server_->wantsPeer = [&] {
    clock.advance(40);
    return true;
  };
  std::vector<net::UniqueSocket> clients;
  clients.reserve(8);
  for (int i = 0; i < 8; ++i) ASSERT_TRUE(clients.emplace_back(test::connectTo(server_->port())));

  ASSERT_TRUE(server_->waitReadable(-1));
  server_->onTick(0);
  EXPECT_EQ(server_->connections.size(), 3);
  EXPECT_TRUE(server_->waitFor(8));
}

TEST_F(TcpServerTest, TicksWithoutWaitingOnAListenerHandedInBlocking) {
  net::UniqueSocket listener(net::openTcp());
  ASSERT_EQ(net::bind(listener.get(), {net::kLoopbackAddress, 0}), 0);
  ASSERT_EQ(net::listen(listener.get(), 10), 0);
  server_->close();
  ASSERT_TRUE(server_->attach(listener.release()));
  // Nobody waits, and a blocking accept would never come back.
  server_->onTick(0);
  EXPECT_TRUE(server_->connections.empty());
  const net::UniqueSocket client = test::connectTo(server_->port());
  EXPECT_TRUE(server_->waitFor(1));
}

#ifndef _WIN32
TEST_F(TcpServerTest, KeepsItsListenerWhileAcceptFailsForWantOfDescriptors) {
  const net::UniqueSocket client = test::connectTo(server_->port());
  ASSERT_TRUE(client);
  rlimit limit{};
  ASSERT_EQ(getrlimit(RLIMIT_NOFILE, &limit), 0);
  rlimit lowered = limit;
  lowered.rlim_cur = std::min<rlim_t>(limit.rlim_cur, test::openDescriptorCount() + 16);
  ASSERT_EQ(setrlimit(RLIMIT_NOFILE, &lowered), 0);
  std::vector<int> fillers;
  for (int filler; (filler = ::open("/dev/null", O_RDONLY | O_CLOEXEC)) >= 0;) {
    fillers.push_back(filler);
  }
  const int filled = errno;
  for (int tick = 0; tick < 3; ++tick) server_->onTick(0);
  const bool acceptedMeanwhile = !server_->connections.empty();
  for (const int filler : fillers) ::close(filler);
  ASSERT_EQ(setrlimit(RLIMIT_NOFILE, &limit), 0);

  ASSERT_EQ(filled, EMFILE);
  EXPECT_FALSE(acceptedMeanwhile);
  EXPECT_FALSE(server_->isInvalid());
  EXPECT_TRUE(server_->waitFor(1));
}
#endif

TEST_F(TcpServerTest, APortServesOneServerAtATime) {
  if (!test::inOwnNetwork()) return;
  const std::uint16_t port = server_->port();
  const Handle<Server> rival = Server::createInstance();
  rival->close();
  EXPECT_FALSE(rival->listen(port, 10));
  EXPECT_TRUE(rival->isInvalid());
  EXPECT_THAT(log_.errors(),
              ElementsAre("Bind socket error(10048)! port(" + std::to_string(port) + ")"));

  server_->close();
  EXPECT_TRUE(rival->listen(port, 10));
}

}  // namespace
}  // namespace zek
