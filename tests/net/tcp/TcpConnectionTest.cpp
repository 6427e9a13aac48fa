#include <gmock/gmock.h>

#include "core_support/LogCapture.h"
#include "core_support/ManualSystem.h"
#include "net/tcp/TcpFixtures.h"
#include "support/Peer.h"
#include "support/Sockets.h"

namespace zek {
namespace {

namespace net = platform::net;

using ::testing::ElementsAre;
using ::testing::IsEmpty;

class TcpConnectionTest : public ::testing::Test {
 protected:
  /// Connects, and gives the other end.
  net::UniqueSocket connect() {
    port_.listen();
    EXPECT_TRUE(connection_->connect(L"127.0.0.1", port_.port(), true));
    EXPECT_EQ(state(), TcpConnection::Connected);
    return port_.accept();
  }

  /// Closing a socket with unread bytes resets the connection.
  void resetFrom(net::UniqueSocket peer) {
    ASSERT_EQ(connection_->send("x", 1), 1);
    ASSERT_EQ(net::waitReadable(peer.get(), net::kForever), 1);
    peer.reset();
    ASSERT_TRUE(connection_->waitReadable(-1));
  }

  TcpConnection::ConnectionState state() const { return connection_->getConnectionState(); }

  test::LogCapture log_;
  test::LoopbackPort port_;
  Handle<TcpConnection> connection_ = test::PlainConnection::createInstance();
  char byte_ = 0;
};

TEST_F(TcpConnectionTest, ConnectsOnItsTicksAndTalksUntilThePeerCloses) {
  EXPECT_EQ(connection_->getPeerName().view(), L"0.0.0.0:0");
  EXPECT_EQ(connection_->receive(&byte_, 0), -1);

  port_.listen();
  ASSERT_TRUE(connection_->connect(L"localhost", port_.port(), false));
  net::UniqueSocket peer = port_.accept();
  ASSERT_TRUE(test::sendAll(peer, "hello"));
  EXPECT_EQ(test::receiveUpTo(*connection_, 5), "hello");
  EXPECT_EQ(connection_->receive(&byte_, 1), 0);
  EXPECT_EQ(connection_->send("back", 4), 4);
  EXPECT_EQ(test::receiveUpTo(peer, 4), "back");

  WideString host;
  unsigned short port = 0;
  SocketAddress seenByPeer;
  ASSERT_EQ(net::peerAddress(peer.get(), seenByPeer), 0);
  connection_->getSockName(host, port);
  EXPECT_EQ(host.view(), L"127.0.0.1");
  EXPECT_EQ(port, seenByPeer.port());
  EXPECT_EQ(connection_->getPeerName().view(), L"127.0.0.1:" + std::to_wstring(port_.port()));
  int keepAlive = 0;
  net::getOption(connection_->getSocket(), net::Option::kKeepAlive, keepAlive);
  EXPECT_EQ(keepAlive, 1);

  peer.reset();
  EXPECT_EQ(test::receiveUpTo(*connection_, 1), "");
  EXPECT_EQ(state(), TcpConnection::PeerClosed);
  EXPECT_EQ(connection_->send("x", 1), -1);
  EXPECT_EQ(connection_->receive(&byte_, 0), 0);
  connection_->close();
  EXPECT_EQ(state(), TcpConnection::Idle);
  EXPECT_THAT(log_.lines(), IsEmpty());
}

TEST_F(TcpConnectionTest, ARefusedConnectTimesOutOnThe51stTick) {
  ASSERT_TRUE(connection_->connect(L"127.0.0.1", port_.port(), false));
  SocketSet failed{connection_->getSocket()};
  ASSERT_EQ(net::select(nullptr, nullptr, &failed, net::kForever), 1);

  for (int tick = 0; tick < 50; ++tick) connection_->onTick(100);
  EXPECT_EQ(state(), TcpConnection::Connecting);
  EXPECT_EQ(connection_->send("x", 1), 0);
  EXPECT_EQ(connection_->receive(&byte_, 1), 0);
  connection_->onTick(100);
  EXPECT_EQ(state(), TcpConnection::ConnectTimeout);
  EXPECT_EQ(connection_->receive(&byte_, 1), -1);
}

TEST_F(TcpConnectionTest, AResetAbortsWithOneLogLineThatNamesThePeer) {
  const std::string reason =
      " error! An existing connection was forcibly closed by the remote host. (" +
      port_.address().toString() + ")";
  resetFrom(connect());
  EXPECT_EQ(connection_->send("x", 1), -1);
  EXPECT_EQ(state(), TcpConnection::Aborted);
  EXPECT_EQ(connection_->receive(&byte_, 1), -1);
  EXPECT_THAT(log_.errors(), ElementsAre("Call Socket::send" + reason));

  // To a reader under Wine, a reset can look like an orderly close.
  if (test::onWindows()) return;
  log_.clear();
  resetFrom(connect());
  EXPECT_EQ(connection_->receive(&byte_, 1), -1);
  EXPECT_EQ(state(), TcpConnection::Aborted);
  EXPECT_THAT(log_.errors(), ElementsAre("Call Socket::recv" + reason));
}

TEST_F(TcpConnectionTest, AStalledSenderWaitsAndStillNoticesABrokenConnection) {
  net::UniqueSocket peer = connect();
  const std::string block(1 << 20, 'x');
  const auto sendBlock = [&] { return connection_->send(block.data(), std::ssize(block)); };
  ASSERT_TRUE(test::waitUntil([&] { return sendBlock() == 0; }));
  EXPECT_EQ(state(), TcpConnection::Connected);

  peer.reset();
  EXPECT_TRUE(test::waitUntil([&] { return sendBlock() == -1; }));
  EXPECT_EQ(state(), TcpConnection::Aborted);
}

TEST_F(TcpConnectionTest, OnlyASuccessfulConnectReplacesTheSocket) {
  const net::UniqueSocket first = connect();
  EXPECT_FALSE(connection_->connect(L"127.0.0.1", test::LoopbackPort().port(), true));
  EXPECT_EQ(connection_->send("kept", 4), 4);
  const net::UniqueSocket second = connect();
  EXPECT_EQ(test::receiveUpTo(first, 100), "kept");
}

TEST_F(TcpConnectionTest, StartingBindsItToTheThreadOfTheSystem) {
  const test::ManualSystem system;
  connection_->bindRunThreadId(system->getRunThreadId() + 1);
  ASSERT_TRUE(connection_->start(system));
  EXPECT_EQ(connection_->getRunThreadId(), system->getRunThreadId());
}

}  // namespace
}  // namespace zek
