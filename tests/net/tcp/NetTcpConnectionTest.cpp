#include "zek/net/NetTcpConnection.h"

#include <gmock/gmock.h>

#include <string>
#include <vector>

#include "support/Sockets.h"
#include "support/Wait.h"
#include "zek/core/StringHelper.h"

namespace zek {
namespace {

using ::testing::ElementsAre;

/// A connection to a blocking socket of the test's own, with a diary of the events it raised.
class NetTcpConnectionTest : public ::testing::Test {
 protected:
  void SetUp() override {
    EventDispenser& events = connection_->getEventDispenser();
    events.addEventHandler(this, &NetTcpConnectionTest::note<Evt_NetTcpConnectOk>);
    events.addEventHandler(this, &NetTcpConnectionTest::note<Evt_NetTcpConnectFail>);
    events.addEventHandler(this, &NetTcpConnectionTest::note<Evt_NetTcpClosed>);
    events.addEventHandler(this, &NetTcpConnectionTest::note<Evt_NetTcpAbort>);
    events.addEventHandler(this, &NetTcpConnectionTest::note<Evt_NetTcpError>);

    listener_.listen();
    ASSERT_TRUE(connection_->connect(L"127.0.0.1", listener_.port(), true));
    peer_ = listener_.accept();
    ASSERT_TRUE(peer_);
  }

  /// A connection with a socket keeps itself alive.
  void TearDown() override { connection_->close(); }

  template <class E>
  void note(const E*) {
    diary_.emplace_back(StringHelper::wideToUtf8(E::getClassName_()).getBuffer());
  }

  void write(std::string_view bytes) {
    connection_->write(bytes.data(), static_cast<int>(bytes.size()));
  }

  /// Closing a socket that holds unread bytes resets the connection.
  void resetPeer() {
    write("unread");
    connection_->sendWaiting();
    ASSERT_EQ(platform::net::waitReadable(peer_.get(), 5000), 1);
    peer_.reset();
  }

  void tick(int times) {
    for (int i = 0; i < times; ++i) connection_->onTick(0);
  }

  test::LoopbackPort listener_;
  platform::net::UniqueSocket peer_;
  Handle<NetTcpConnection> connection_ = NetTcpConnection::createInstance();
  std::vector<std::string> diary_;
};

TEST_F(NetTcpConnectionTest, AnnouncesOnceAnEndThatASendMetBetweenTwoTicks) {
  ASSERT_NO_FATAL_FAILURE(resetPeer());
  ASSERT_TRUE(test::waitUntil([&] {
    write("lost");
    connection_->sendWaiting();
    return connection_->getConnectionState() != TcpConnection::Connected;
  }));
  EXPECT_EQ(connection_->getConnectionState(), TcpConnection::Aborted);
  EXPECT_THAT(diary_, ElementsAre("Evt_NetTcpConnectOk"));

  tick(3);
  EXPECT_THAT(diary_, ElementsAre("Evt_NetTcpConnectOk", "Evt_NetTcpAbort"));

  // A new socket may end again, and is announced again.
  connection_->close();
  ASSERT_TRUE(connection_->connect(L"127.0.0.1", listener_.port(), true));
  peer_ = listener_.accept();
  peer_.reset();
  ASSERT_TRUE(test::waitUntil([&] {
    tick(1);
    return diary_.size() == 4;
  }));
  tick(3);
  EXPECT_THAT(diary_, ElementsAre("Evt_NetTcpConnectOk", "Evt_NetTcpAbort", "Evt_NetTcpConnectOk",
                                  "Evt_NetTcpClosed"));
}

}  // namespace
}  // namespace zek
