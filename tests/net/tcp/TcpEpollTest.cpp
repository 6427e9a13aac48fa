#include "zek/net/TcpEpoll.h"

#include <algorithm>

#include "net/tcp/TcpFixtures.h"
#include "support/Sockets.h"

namespace zek {
namespace {

namespace net = platform::net;

class TcpEpollTest : public ::testing::Test {
 protected:
  /// Connects a client, and lists the server's end; none when the client could not connect.
  Handle<TcpConnection> addClient() {
    clients_.push_back(test::connectTo(server_->port()));
    if (!clients_.back() || !server_->waitFor(clients_.size())) return nullptr;
    EXPECT_TRUE(epoll_->add(server_->connections.back()));
    return server_->connections.back();
  }

  /// Ticks the poller and echoes on every connection until `done()` holds.
  bool echoUntil(const std::function<bool()>& done) {
    return test::waitUntil([&] {
      epoll_->onTick(0);
      for (TcpConnection* connection : server_->connections) {
        char buffer[16];
        const int count = connection->receive(buffer, sizeof buffer);
        if (count > 0) echoed_ += connection->send(buffer, count);
      }
      return done();
    });
  }

  using Server = test::CollectingServer<test::PlainConnection>;
  Handle<Server> server_ = Server::createInstance();
  Handle<TcpEpoll> epoll_ = TcpEpoll::createInstance();
  std::vector<net::UniqueSocket> clients_;
  std::size_t echoed_ = 0;
};

TEST_F(TcpEpollTest, AListedConnectionWaitsForThePollerAndOthersPollForThemselves) {
  EXPECT_FALSE(epoll_->add(test::PlainConnection::createInstance()));
  const Handle<TcpConnection> connection = addClient();
  ASSERT_TRUE(connection);
  EXPECT_TRUE(epoll_->add(connection));

  char buffer[8];
  const auto receiveNewByte = [&] {
    EXPECT_TRUE(test::sendAll(clients_[0], "x") && connection->waitReadable(-1));
    return connection->receive(buffer, sizeof buffer);
  };
  EXPECT_EQ(receiveNewByte(), 0);
  EXPECT_EQ(connection->send("y", 1), 0);
  epoll_->onTick(0);
  EXPECT_EQ(connection->receive(buffer, sizeof buffer), 1);
  EXPECT_EQ(connection->send("y", 1), 1);

  const int references = connection->getReferenceCount();
  epoll_->remove(connection);
  EXPECT_EQ(connection->getReferenceCount(), references - 1);
  EXPECT_EQ(receiveNewByte(), 1);

  epoll_->add(connection);
  epoll_ = nullptr;
  EXPECT_EQ(receiveNewByte(), 1);
}

TEST_F(TcpEpollTest, WatchesTheNewSocketOfAConnectionThatConnectedAgainBetweenTicks) {
  const auto connection = test::PlainConnection::createInstance();
  const auto connectAgain = [&] {
    connection->close();
    return connection->connect(L"127.0.0.1", server_->port(), true) &&
           server_->waitFor(server_->connections.size() + 1);
  };
  ASSERT_TRUE(connectAgain());
  ASSERT_TRUE(epoll_->add(connection));
  epoll_->onTick(0);

  // The old socket's number is free when the new one is made, so both may have the same.
  for (int round = 0; round < 3; ++round) {
    ASSERT_TRUE(connectAgain());
    ASSERT_EQ(server_->connections.back()->send("x", 1), 1);
    char buffer[8];
    EXPECT_TRUE(test::waitUntil([&] {
      epoll_->onTick(0);
      return connection->receive(buffer, sizeof buffer) == 1;
    })) << round;
  }
}

TEST_F(TcpEpollTest, GivesEachWokenConnectionOnceInOrderAndForgetsThoseRemovedMeanwhile) {
  std::vector<Handle<TcpConnection>> listed;
  for (int i = 0; i < 5; ++i) {
    listed.push_back(addClient());
    ASSERT_TRUE(listed.back());
  }
  std::vector<TcpConnection*> ready;
  epoll_->takeReady(ready);
  const auto woken = [&] {
    epoll_->takeReady(ready);
    return ready;
  };
  for (int round = 0; round < 2; ++round) {
    for (const auto& connection : listed) {
      epoll_->wake(*connection);
      epoll_->wake(*connection);
    }
    epoll_->remove(listed[1]);
    EXPECT_EQ(woken(), (std::vector<TcpConnection*>{listed[0], listed[2], listed[3], listed[4]}));
    ASSERT_TRUE(epoll_->add(listed[1]));
    epoll_->wake(*listed[1]);
    epoll_->wake(*listed[0]);
    EXPECT_EQ(woken(), (std::vector<TcpConnection*>{listed[1], listed[0]}));
  }

  // Two end, and one of them is removed before the poller has seen it end: it lets go of both,
  // and gives neither.
  const int references = listed[4]->getReferenceCount();
  listed[3]->close();
  listed[4]->close();
  epoll_->remove(listed[3]);
  epoll_->onTick(0);
  EXPECT_EQ(listed[4]->getReferenceCount(), references - 1);
  const std::vector<TcpConnection*> last = woken();
  EXPECT_EQ(std::ranges::count(last, listed[3].get()) + std::ranges::count(last, listed[4].get()),
            0);
}

TEST_F(TcpEpollTest, ServesFifteenHundredClientsAndLetsGoOfThoseThatLeave) {
  constexpr std::size_t kClients = 1500;
  const std::ptrdiff_t descriptors = test::openDescriptorCount();
  const auto greeting = [](std::size_t client) { return std::to_string(1000 + client); };
  for (std::size_t i = 0; i < kClients; ++i) ASSERT_TRUE(addClient()) << i;

  // Every other client first, so that ready and silent sockets alternate.
  for (const std::size_t half : {0, 1}) {
    for (std::size_t i = half; i < kClients; i += 2) test::sendAll(clients_[i], greeting(i));
    ASSERT_TRUE(echoUntil([&] { return echoed_ == (half + 1) * kClients / 2 * 4; }));
  }
  for (std::size_t i = 0; i < kClients; ++i) {
    ASSERT_EQ(test::receiveUpTo(clients_[i], 4), greeting(i));
  }

  clients_.clear();
  EXPECT_TRUE(echoUntil([&] {
    return std::ranges::all_of(server_->connections, [](TcpConnection* connection) {
      return connection->getReferenceCount() == 1;
    });
  }));
  server_->connections.clear();
  EXPECT_EQ(test::openDescriptorCount(), descriptors);
}

}  // namespace
}  // namespace zek
