#include "platform/Socket.h"

#include <gmock/gmock.h>

#include <vector>

#include "support/OwnNetwork.h"
#include "support/Sockets.h"
#include "support/Wait.h"

namespace platform::net {
namespace {

using ::testing::ElementsAre;

constexpr int kPatienceMs = 60'000;

class PlatformSocketTest : public ::testing::Test {
 protected:
  static UniqueSocket boundUdp(SocketAddress& address) {
    UniqueSocket socket(openUdp());
    EXPECT_EQ(bind(socket.get(), {kLoopbackAddress, 0}), 0);
    EXPECT_EQ(localAddress(socket.get(), address), 0);
    return socket;
  }

  test::LoopbackPort port_;
};

TEST_F(PlatformSocketTest, ParsesAndResolvesAddresses) {
  EXPECT_EQ(SocketAddress(*Ipv4Address::parse("10.0.0.7"), 3500).toString(), "10.0.0.7:3500");
  EXPECT_EQ(Ipv4Address::parse("255.255.255.255"), kBroadcastAddress);
  EXPECT_FALSE(Ipv4Address::parse("1.2.3.400"));
  EXPECT_FALSE(Ipv4Address::parse(""));
  EXPECT_EQ(resolve("localhost"), kLoopbackAddress);
  EXPECT_FALSE(resolve(std::string(300, 'a').c_str()));
}

TEST_F(PlatformSocketTest, ARefusedConnectIsOnlyEverAFailure) {
  const UniqueSocket socket(openTcp());
  ASSERT_EQ(setBlocking(socket.get(), false), 0);
  ASSERT_EQ(connect(socket.get(), port_.address()), -1);
  EXPECT_EQ(lastError(), kWouldBlock);

  SocketSet writeable{socket.get()}, failed = writeable;
  EXPECT_EQ(select(nullptr, &writeable, &failed, kPatienceMs), 1);
  EXPECT_THAT(failed, ElementsAre(socket.get()));
  EXPECT_EQ(waitWriteable(socket.get(), 20), 0);

  int error = 0;
  EXPECT_EQ(getOption(socket.get(), Option::kPendingError, error), 0);
  EXPECT_EQ(error, kConnectionRefused);
  EXPECT_EQ(waitWriteable(socket.get(), 0), 0);
}

TEST_F(PlatformSocketTest, ABrokenConnectionIsReadyAndFailsWithoutASignal) {
  port_.listen();
  for (const bool serverSurvives : {false, true}) {
    UniqueSocket survivor = test::connectTo(port_.port());
    UniqueSocket other = port_.accept();
    if (serverSurvives) std::swap(survivor, other);
    other.reset();

    EXPECT_TRUE(test::waitUntil([&] { return send(survivor.get(), "x", 1) < 0; }));
    EXPECT_THAT(lastError(), ::testing::AnyOf(kConnectionReset, kConnectionAborted));
    EXPECT_EQ(waitReadable(survivor.get(), kPatienceMs), 1);
  }
}

TEST_F(PlatformSocketTest, APortIsTakenExactlyWhileItsListenerLives) {
  if (!test::inOwnNetwork()) return;
  SocketAddress address;
  {
    test::LoopbackPort first;
    first.listen();
    address = first.address();
    const UniqueSocket client = test::connectTo(first.port());
    first.accept().reset();
    const UniqueSocket rival(openTcp());
    EXPECT_EQ(bind(rival.get(), address), -1);
    EXPECT_EQ(lastError(), kAddressInUse);
  }
  const UniqueSocket successor(openTcp());
  EXPECT_EQ(bind(successor.get(), address), 0);
}

TEST_F(PlatformSocketTest, DatagramsCarryTheirSenderAndMustFit) {
  SocketAddress to, from, sender;
  const UniqueSocket receiving = boundUdp(to), sending = boundUdp(from);
  ASSERT_EQ(sendTo(sending.get(), "too long", 8, to), 8);
  ASSERT_EQ(sendTo(sending.get(), "fits", 4, to), 4);

  char buffer[4];
  EXPECT_EQ(receiveFrom(receiving.get(), buffer, sizeof buffer, nullptr), -1);
  EXPECT_EQ(lastError(), kMessageTooLong);
  EXPECT_EQ(receiveFrom(receiving.get(), buffer, sizeof buffer, &sender), 4);
  EXPECT_EQ(sender, from);
}

TEST_F(PlatformSocketTest, SelectsAmongMoreThanAThousandSockets) {
  std::vector<UniqueSocket> sockets;
  std::vector<SocketAddress> addresses(1100);
  SocketSet readable;
  for (SocketAddress& address : addresses) {
    readable.push_back(sockets.emplace_back(boundUdp(address)).get());
  }
  for (const int index : {1099, 3}) {
    ASSERT_EQ(sendTo(readable[0], "x", 1, addresses[index]), 1);
    ASSERT_EQ(waitReadable(readable[index], kPatienceMs), 1);
  }

  const int count = select(&readable, nullptr, nullptr, 0);
  // Other programs on this machine may send to a port that one of these sockets took over, so
  // a socket that holds a stray datagram from elsewhere may be among the readable too.
  SocketSet ours;
  for (const Handle socket : readable) {
    SocketAddress sender;
    char datagram[2048];
    EXPECT_EQ(waitReadable(socket, 0), 1) << "reported readable, but holds nothing";
    while (waitReadable(socket, 0) == 1 &&
           receiveFrom(socket, datagram, sizeof datagram, &sender) >= 0) {
      if (sender == addresses[0]) ours.push_back(socket);
    }
  }
  EXPECT_EQ(count, static_cast<int>(readable.size()));
  EXPECT_THAT(ours, ElementsAre(sockets[3].get(), sockets[1099].get()));
  EXPECT_EQ(select(nullptr, nullptr, nullptr, kForever), -1);
  EXPECT_EQ(waitReadable(kInvalidHandle, kForever), -1);
}

}  // namespace
}  // namespace platform::net
