#include "zek/common/framework/UdpCommandSocket.h"

#include "../../net/Streams.h"
#include "../../net/udp/UdpFixtures.h"
#include "core_support/LogCapture.h"
#include "support/VirtualSlots.h"

namespace {

constexpr std::uint16_t kBlobId = 0x1234;

/// A server whose connections keep the sizes of the packages they get, in order.
class CommandServer : public UdpServerSocket {
 public:
  static zek::Handle<CommandServer> create() { return new CommandServer; }

  static bool onBlob(CCmdPackager* package, zek::wire::Callback, platform::UserWord user1,
                     platform::UserWord user2) {
    auto* socket = reinterpret_cast<UdpClientSocket*>(user1);
    EXPECT_EQ(user2, 0u);
    heard[socket].push_back(package->GetDataSize());
    return true;
  }

  std::vector<zek::Handle<UdpClientSocket>> accepted;
  static inline std::map<UdpClientSocket*, std::vector<int>> heard;

 protected:
  void onAccept() override {
    const auto socket = UdpClientSocket::createInstance();
    socket->getCmdAnalyser().Install(kBlobId, &CommandServer::onBlob, nullptr);
    if (accept(socket)) accepted.push_back(socket);
  }
};

/// A package whose compact form has that many bytes.
CCmdPackager blobOfPackedSize(int size) {
  CCmdPackager package;
  package.SetCmdID(kBlobId);
  // The payload's own length is counted in its compact form too.
  for (int payload = size - package.Pack(nullptr, 0); payload > 0; --payload) {
    package.Clear();
    const std::string bytes(payload, 'b');
    package.Write(bytes.data(), payload);
    if (package.Pack(nullptr, 0) <= size) break;
  }
  EXPECT_EQ(package.Pack(nullptr, 0), size);
  return package;
}

class UdpCommandSocketTest : public testing::Test {
 protected:
  UdpCommandSocketTest() {
    CommandServer::heard.clear();
    EXPECT_TRUE(server->listen(L"", 0));
    servers.adopt(server);
  }

  template <class Connection>
  zek::Handle<Connection> connect(zek::Handle<Connection> connection) {
    servers.own(connection);
    EXPECT_TRUE(
        connection->connect(client, L"127.0.0.1", server->GetPort(), server->getSocketId()));
    EXPECT_TRUE(servers.tickUntil([&] {
      return connection->getConnectionState() == Connection::Connected && !server->accepted.empty();
    }));
    return connection;
  }

  test::LogCapture log;
  test::UdpServers servers;
  zek::Handle<zek::UdpServer> client = servers.add(zek::UdpServer::createInstance());
  zek::Handle<CommandServer> server = CommandServer::create();
};

/// A host's class that overrides them finds them in the places that it compiled against.
TEST(UdpClientSocketSlots, PutTheCloseHookBeforeTheConnectWithASignedPort) {
  using SignedConnect =
      bool (UdpClientSocket::*)(zek::UdpServer*, const wchar_t*, short, const zek::Uuid&);
  const std::ptrdiff_t onClose = test::tableEntryOf(&UdpClientSocket::onClose);
  const std::ptrdiff_t connect =
      test::tableEntryOf(static_cast<SignedConnect>(&UdpClientSocket::connect));
  EXPECT_GE(onClose, 0);
  EXPECT_EQ(connect, onClose + 1);
}

TEST_F(UdpCommandSocketTest, ReportsItsAddressAndKeepsWhatItAccepted) {
  EXPECT_EQ(server->GetIP(), zek::Socket::getHostName());
  EXPECT_NE(server->GetPort(), 0);
  EXPECT_EQ(server->GetPort(), server->getPort());
  connect(UdpClientSocket::createInstance());
  EXPECT_EQ(server->GetClientCount(), 1);
  server->abandon(nullptr);
  EXPECT_EQ(server->GetClientCount(), 1);
  server->abandon(server->accepted[0]);
  EXPECT_EQ(server->GetClientCount(), 0);
}

TEST_F(UdpCommandSocketTest, CarriesTheLargestFrameAndRefusesALargerOne) {
  const auto socket = connect(UdpClientSocket::createInstance());
  const CCmdPackager largest = blobOfPackedSize(32'767);
  const CCmdPackager small = blobOfPackedSize(100);
  EXPECT_TRUE(socket->send(largest));
  EXPECT_FALSE(socket->send(blobOfPackedSize(32'768)));
  // These two leave in one tick, and are dispatched in one.
  EXPECT_TRUE(socket->send(small));
  EXPECT_TRUE(socket->send(small));
  const std::vector<int>& heard = CommandServer::heard[server->accepted[0]];
  ASSERT_TRUE(servers.tickUntil([&] { return heard.size() >= 3; }));
  EXPECT_EQ(heard,
            (std::vector<int>{largest.GetDataSize(), small.GetDataSize(), small.GetDataSize()}));
}

TEST_F(UdpCommandSocketTest, ClosesOnAFrameThatCannotEndOrADamagedStream) {
  const auto lengthZero = connect(zek::UdpStream::createInstance());
  lengthZero->write("\0\0", 2);
  const auto negative = connect(zek::UdpStream::createInstance());
  negative->write("\xFF\xFF", 2);
  const auto garbage = connect(zek::UdpReliableConnection::createInstance());
  // Enough for a frame of any length, whose sum then fails.
  const std::string noise = test::noise(70'000);
  garbage->send(noise.data(), static_cast<int>(noise.size()));

  const auto closed = [](const zek::UdpServer::UdpConnection& connection) {
    return connection.getConnectionState() == zek::UdpServer::UdpConnection::Closed;
  };
  ASSERT_TRUE(servers.tickUntil(
      [&] { return closed(*lengthZero) && closed(*negative) && closed(*garbage); }));
  EXPECT_TRUE(log.contains("Bad command frame length 0 (127.0.0.1:"));
  EXPECT_TRUE(log.contains("Bad command frame length -1 (127.0.0.1:"));
  EXPECT_TRUE(log.contains("Data CRC Error!"));
}

}  // namespace
