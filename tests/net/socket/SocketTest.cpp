#include <gmock/gmock.h>

#include <bit>
#include <climits>
#include <thread>
#include <type_traits>

#include "core_support/LogCapture.h"
#include "net/Streams.h"
#include "support/Peer.h"
#include "support/Sockets.h"
#include "support/Wait.h"
#include "zek/net/SimpleSocket.h"

namespace zek {
namespace {

namespace net = platform::net;

using ::testing::AllOf;
using ::testing::ElementsAre;
using ::testing::EndsWith;
using ::testing::StartsWith;

class SimpleSocketTest : public ::testing::Test {
 protected:
  /// Connects the socket, and gives the other end.
  net::UniqueSocket connect() {
    port_.listen();
    EXPECT_TRUE(socket_->connect(L"localhost", port_.port()));
    return port_.accept();
  }

  int option(net::Option which) {
    int value = -1;
    EXPECT_EQ(net::getOption(socket_->getSocket(), which, value), 0);
    return value;
  }

  test::LogCapture log_;
  test::LoopbackPort port_;
  Handle<SimpleSocket> socket_ = SimpleSocket::createInstance();
  char buffer_[100] = {};
};

TEST_F(SimpleSocketTest, WithoutAHandleEverythingFails) {
  EXPECT_FALSE(socket_->attach(Socket::kInvalidHandle));
  EXPECT_FALSE(socket_->isReadable() || socket_->isWriteable() || socket_->waitReadable(-1));
  EXPECT_EQ(socket_->available(), -1);
  EXPECT_EQ(socket_->peek(buffer_, 1), -1);
  EXPECT_EQ(socket_->read(buffer_, 1), -1);
  EXPECT_EQ(socket_->write(buffer_, 1), -1);
  socket_->close();

  int size = 0;
  EXPECT_FALSE(socket_->setBufferSize(4096, 8192));
  EXPECT_FALSE(socket_->getBufferSize(size, size));
  EXPECT_FALSE(socket_->setKeepAliveValue(1, 1, 1));
  EXPECT_THAT(log_.errors(),
              ElementsAre(StartsWith("setsockopt(-1,SOL_SOCKET,SO_SNDBUF,4096) failed: "),
                          StartsWith("getsockopt(-1,SOL_SOCKET,SO_SNDBUF) failed: "),
                          StartsWith("setsockopt failed: ")));
}

TEST_F(SimpleSocketTest, AFailedConnectIsLoggedAndLeavesNoHandle) {
  // Too long for a host name, so that no name server is asked.
  const std::wstring name(300, L'x');
  EXPECT_FALSE(socket_->connect(name.c_str(), 80));
  EXPECT_FALSE(socket_->connect(L"127.0.0.1", port_.port()));
  EXPECT_TRUE(socket_->isInvalid());
  EXPECT_THAT(log_.errors(), ElementsAre("Invalid address! (" + std::string(300, 'x') + ")",
                                         AllOf(StartsWith("Call Socket::connect error(10061)! "),
                                               EndsWith(" (" + port_.address().toString() + ")"))));
}

TEST_F(SimpleSocketTest, ReadsUpToTheEndAndSurvivesWritingBeyondIt) {
  net::UniqueSocket peer = connect();
  EXPECT_EQ(socket_->available(), INT_MAX);
  EXPECT_FALSE(socket_->waitReadable(5));

  ASSERT_TRUE(test::sendAll(peer, test::noise(40)));
  peer.reset();
  EXPECT_TRUE(socket_->waitReadable(-1));
  EXPECT_EQ(socket_->peek(buffer_, 100), 0);
  EXPECT_EQ(socket_->read(buffer_, 100), 40);
  EXPECT_EQ(std::string(buffer_, 40), test::noise(40));
  EXPECT_EQ(socket_->read(buffer_, 100), 0);
  EXPECT_TRUE(test::waitUntil([&] { return socket_->write("x", 1) == -1; }));
}

TEST_F(SimpleSocketTest, BlocksUntilTheWholeSizeHasMoved) {
  const net::UniqueSocket peer = connect();
  const std::string data = test::noise(8 << 20);
  const int size = static_cast<int>(data.size());
  const std::jthread echo([&] { test::sendAll(peer, test::receiveUpTo(peer, size)); });

  std::string answer(size, '\0');
  EXPECT_EQ(socket_->write(data.data(), size), size);
  EXPECT_EQ(socket_->read(answer.data(), size), size);
  EXPECT_TRUE(answer == data);
}

TEST_F(SimpleSocketTest, SettingsReadBack) {
  const net::UniqueSocket peer = connect();
  EXPECT_EQ(option(net::Option::kKeepAlive), 1);
  // Wine sets the times, but cannot read them.
  if (!test::onWindows()) {
    EXPECT_EQ(option(net::Option::kKeepAliveIdleSeconds), 5);
    EXPECT_EQ(option(net::Option::kKeepAliveIntervalSeconds), 3);
  }
  EXPECT_THAT(log_.errors(), ElementsAre());

  int sendSize = 0, receiveSize = 0;
  EXPECT_TRUE(socket_->setBufferSize(32768, 65536));
  EXPECT_TRUE(socket_->getBufferSize(sendSize, receiveSize));
  EXPECT_EQ(sendSize, 32768);
  EXPECT_EQ(receiveSize, 65536);
}

TEST_F(SimpleSocketTest, DetachingKeepsTheConnectionAndTheLastHandleClosesIt) {
  const net::UniqueSocket peer = connect();
  const unsigned int handle = socket_->detach();
  socket_ = SimpleSocket::createInstance();
  ASSERT_TRUE(socket_->attach(handle));
  EXPECT_EQ(socket_->write("still here", 10), 10);
  socket_ = nullptr;
  EXPECT_EQ(test::receiveUpTo(peer, 100), "still here");
}

TEST(SocketCallsTest, CarryADatagramAndCheckTheirAddressRecords) {
  const net::UniqueSocket udp(net::openUdp());
  SocketAddress address(net::kLoopbackAddress, 0), from;
  int length = 8;
  EXPECT_EQ(Socket::bind(udp.get(), &address, length), -1);
  EXPECT_EQ(Socket::getsockname(udp.get(), &address, &length), -1);
  EXPECT_EQ(Socket::geterrno(), 10014);

  length = sizeof address;
  ASSERT_EQ(Socket::bind(udp.get(), &address, length), 0);
  ASSERT_EQ(Socket::getsockname(udp.get(), &address, &length), 0);
  ASSERT_EQ(Socket::sendto(udp.get(), "ping", 4, 0, &address, length), 4);
  SocketSet readable{udp.get()};
  const Socket::Timeout patience{.seconds = 60};
  ASSERT_EQ(Socket::select(0, &readable, nullptr, nullptr, &patience), 1);
  char buffer[8];
  EXPECT_EQ(Socket::recvfrom(udp.get(), buffer, sizeof buffer, 0, &from, &length), 4);
  EXPECT_EQ(from, address);
}

TEST(SocketCallsTest, EachThreadKeepsItsOwnHostEntry) {
  const HostEntry* const entry = Socket::gethostbyname("10.0.0.7");
  ASSERT_TRUE(entry);
  std::thread([] { EXPECT_TRUE(Socket::gethostbyname("10.0.0.8")); }).join();
  EXPECT_STREQ(Socket::inet_ntoa(entry->addresses[0]), "10.0.0.7");
  EXPECT_EQ(Socket::inet_addr("10.0.0.7"), std::bit_cast<std::uint32_t>(entry->addresses[0]));
  EXPECT_EQ(Socket::inet_addr("10.0.0.x"), 0xFFFFFFFF);
  EXPECT_FALSE(Socket::getHostName().isEmpty());
}

TEST(SocketCallsTest, HaveTheSignaturesThatHostsLinkAgainst) {
  EXPECT_TRUE((std::is_same_v<decltype(&Socket::inet_addr), unsigned long (*)(const char*)>));
  EXPECT_TRUE((
      std::is_same_v<decltype(&Socket::ioctlsocket), int (*)(unsigned int, long, unsigned long*)>));
}

}  // namespace
}  // namespace zek
