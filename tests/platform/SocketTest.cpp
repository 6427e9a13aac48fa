#include "platform/Socket.h"

#include <gmock/gmock.h>

#include <chrono>
#include <map>
#include <utility>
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

/// A poller over the server ends of connections to `port_`, each told under its index.
class PollerTest : public PlatformSocketTest {
 protected:
  using Told = std::map<std::uintptr_t, unsigned>;

  void SetUp() override {
    port_.listen();
    ASSERT_EQ(poller_.error(), 0);
  }

  /// Connects `count` more clients, and watches their server ends, non-blocking.
  void connectClients(int count) {
    for (int i = 0; i < count; ++i) {
      clients_.push_back(test::connectTo(port_.port()));
      ASSERT_TRUE(clients_.back());
      UniqueSocket& server = servers_.emplace_back(port_.accept());
      ASSERT_TRUE(server);
      ASSERT_EQ(setBlocking(server.get(), false), 0);
      ASSERT_EQ(poller_.add(server.get(), servers_.size() - 1), 0);
    }
  }

  /// What one wait tells, merged by key.
  Told waitOnce(int milliseconds) {
    std::vector<Poller::Event> events;
    const int count = poller_.wait(events, milliseconds);
    EXPECT_EQ(count, static_cast<int>(events.size()));
    Told told;
    for (const Poller::Event& event : events) told[event.key] |= event.ready;
    return told;
  }

  /// The keys told, in order. A socket may be told more than it was wanted for, as Linux does.
  static std::vector<std::uintptr_t> keysOf(const Told& told) {
    std::vector<std::uintptr_t> keys;
    for (const auto& [key, ready] : told) {
      if (ready != 0) keys.push_back(key);
    }
    return keys;
  }

  /// Waits until `key` has been told `ready`, and gives all that was told meanwhile.
  Told waitFor(std::uintptr_t key, unsigned ready) {
    Told told;
    EXPECT_TRUE(test::waitUntil([&] {
      for (const auto& [other, bits] : waitOnce(10)) told[other] |= bits;
      return (told[key] & ready) == ready;
    })) << "key "
        << key << " was never told " << ready;
    return told;
  }

  /// Waits until each server end has been told writeable, as each can send from the start.
  void waitForFirstSends() {
    Told told;
    ASSERT_TRUE(test::waitUntil([&] {
      for (const auto& [key, ready] : waitOnce(10)) told[key] |= ready;
      return told.size() == servers_.size();
    }));
    for (const auto& [key, ready] : told) EXPECT_EQ(ready, kWriteable) << key;
  }

  /// Sends from the server end until the system takes no more, then wants writing, which is not
  /// told while the client reads nothing. `sent` is what the system took.
  void fillSendBuffer(std::size_t index, std::size_t& sent) {
    const std::string block(64 * 1024, 'x');
    sent = 0;
    for (int count; (count = send(servers_[index].get(), block.data(), block.size())) > 0;) {
      sent += count;
    }
    ASSERT_EQ(lastError(), kWouldBlock);
    poller_.want(servers_[index].get(), kWriteable);
    EXPECT_EQ(waitOnce(20), Told());
  }

  /// Reads what the server end holds, until it would block, and wants more.
  std::string drain(std::size_t index) {
    std::string bytes;
    char buffer[4096];
    for (int count; (count = receive(servers_[index].get(), buffer, sizeof buffer)) > 0;) {
      bytes.append(buffer, count);
    }
    poller_.want(servers_[index].get(), kReadable);
    return bytes;
  }

  Poller poller_;
  std::vector<UniqueSocket> clients_, servers_;
};

TEST_F(PollerTest, TellsOnlyTheSocketsThatTurnedReadyAmongSilentOnes) {
  constexpr int kSockets = 300;
  connectClients(kSockets);
  waitForFirstSends();
  EXPECT_EQ(waitOnce(0), Told());

  for (int round = 0; round < 2; ++round) {
    for (const int index : {250, 7}) ASSERT_TRUE(test::sendAll(clients_[index], "hello"));
    Told told = waitFor(7, kReadable);
    if ((told[250] & kReadable) == 0) {
      for (const auto& [key, ready] : waitFor(250, kReadable)) told[key] |= ready;
    }
    EXPECT_THAT(keysOf(told), ElementsAre(7, 250)) << round;
    EXPECT_EQ(drain(7), "hello");
    EXPECT_EQ(drain(250), "hello");
    EXPECT_EQ(waitOnce(0), Told()) << round;
  }

  // An end is readable, and the receive that follows tells it.
  clients_[7].reset();
  EXPECT_THAT(keysOf(waitFor(7, kReadable)), ElementsAre(7));
  char byte;
  EXPECT_EQ(receive(servers_[7].get(), &byte, 1), 0);
}

TEST_F(PollerTest, TellsASendThatCameUpShortWhenItCanGoOn) {
  connectClients(1);
  waitForFirstSends();
  std::size_t sent = 0;
  ASSERT_NO_FATAL_FAILURE(fillSendBuffer(0, sent));

  EXPECT_EQ(test::receiveUpTo(clients_[0], sent).size(), sent);
  EXPECT_THAT(keysOf(waitFor(0, kWriteable)), ElementsAre(0));
}

TEST_F(PollerTest, TellsARefusedConnectAsAFailureAndLeavesItsError) {
  const test::LoopbackPort closed;
  const UniqueSocket socket(openTcp());
  ASSERT_EQ(setBlocking(socket.get(), false), 0);
  ASSERT_EQ(platform::net::connect(socket.get(), closed.address()), -1);
  ASSERT_EQ(poller_.add(socket.get(), 5), 0);
  EXPECT_EQ(waitFor(5, kReadable | kWriteable), (Told{{5, kReadable | kWriteable}}));
  int error = 0;
  EXPECT_EQ(getOption(socket.get(), Option::kPendingError, error), 0);
  EXPECT_EQ(error, kConnectionRefused);
  poller_.remove(socket.get());
}

TEST_F(PollerTest, ForgetsASocketRemovedWhileReadyAndWatchesItAgainUnderANewKey) {
  connectClients(2);
  waitForFirstSends();
  for (const std::uintptr_t key : {10, 11}) {
    ASSERT_TRUE(test::sendAll(clients_[0], "x"));
    ASSERT_EQ(waitReadable(servers_[0].get(), kPatienceMs), 1);
    poller_.remove(servers_[0].get());
    poller_.remove(servers_[0].get());
    EXPECT_EQ(waitOnce(20), Told());

    ASSERT_EQ(poller_.add(servers_[0].get(), key), 0);
    EXPECT_EQ(poller_.add(servers_[0].get(), key), -1);
    EXPECT_EQ(waitFor(key, kReadable | kWriteable), (Told{{key, kReadable | kWriteable}}));
    EXPECT_EQ(drain(0), "x");
  }

  // A removed socket may close at once, and the poller may go while it still watches others.
  poller_.remove(servers_[0].get());
  servers_[0].reset();
  EXPECT_EQ(waitOnce(20), Told());
}

TEST_F(PollerTest, WatchesANewSocketThatTookTheNumberOfOneClosedWhileItsRequestWasOut) {
  connectClients(1);
  waitForFirstSends();
  for (const std::uintptr_t key : {20, 21, 22}) {
    // The old end is still wanted for reading when it goes. Sockets opened after it fill the free
    // numbers below its own until one takes that: the connecting end, watched from now on, with
    // the accepted end as its peer.
    const Handle old = servers_[0].get();
    poller_.remove(old);
    servers_[0].reset();
    std::vector<UniqueSocket> below;
    for (UniqueSocket next(openTcp()); next; next = UniqueSocket(openTcp())) {
      if (next.get() == old || below.size() == 64) {
        servers_[0] = std::move(next);
        break;
      }
      below.push_back(std::move(next));
    }
    ASSERT_EQ(servers_[0].get(), old);
    ASSERT_EQ(connect(servers_[0].get(), {kLoopbackAddress, port_.port()}), 0);
    clients_[0] = port_.accept();
    ASSERT_TRUE(clients_[0]);
    ASSERT_EQ(setBlocking(servers_[0].get(), false), 0);
    ASSERT_EQ(poller_.add(servers_[0].get(), key), 0);
    EXPECT_THAT(keysOf(waitFor(key, kWriteable)), ElementsAre(key));
    ASSERT_TRUE(test::sendAll(clients_[0], "new"));
    EXPECT_THAT(keysOf(waitFor(key, kReadable)), ElementsAre(key));
    EXPECT_EQ(drain(0), "new");
    EXPECT_EQ(waitOnce(20), Told());
  }
}

TEST_F(PollerTest, TellsBothDirectionsWhenASendCameUpShortWhileReadingWasWanted) {
  connectClients(1);
  waitForFirstSends();
  // The request out asks about reading alone when writing is wanted too.
  std::size_t sent = 0;
  ASSERT_NO_FATAL_FAILURE(fillSendBuffer(0, sent));
  ASSERT_TRUE(test::sendAll(clients_[0], "a"));
  EXPECT_THAT(keysOf(waitFor(0, kReadable)), ElementsAre(0));
  EXPECT_EQ(drain(0), "a");
  EXPECT_EQ(test::receiveUpTo(clients_[0], sent).size(), sent);
  EXPECT_THAT(keysOf(waitFor(0, kWriteable)), ElementsAre(0));

  // Bytes that come after a read came up short and before reading is wanted again are told.
  char buffer[8];
  ASSERT_EQ(receive(servers_[0].get(), buffer, sizeof buffer), -1);
  ASSERT_EQ(lastError(), kWouldBlock);
  ASSERT_TRUE(test::sendAll(clients_[0], "b"));
  ASSERT_EQ(waitReadable(servers_[0].get(), kPatienceMs), 1);
  poller_.want(servers_[0].get(), kReadable);
  EXPECT_THAT(keysOf(waitFor(0, kReadable)), ElementsAre(0));
  EXPECT_EQ(drain(0), "b");
  EXPECT_EQ(waitOnce(20), Told());
}

TEST_F(PollerTest, TellsAResetByThePeerAsReadable) {
  connectClients(2);
  waitForFirstSends();
  // A linger of no time, set through the system's own numbers: the close resets the connection.
#ifdef _WIN32
  const struct { unsigned short on = 1, seconds = 0; } linger;
  ASSERT_EQ(setNativeOption(clients_[1].get(), 0xffff, 0x0080, &linger, sizeof linger), 0);
#else
  const struct { int on = 1, seconds = 0; } linger;
  ASSERT_EQ(setNativeOption(clients_[1].get(), 1, 13, &linger, sizeof linger), 0);
#endif
  clients_[1].reset();
  EXPECT_THAT(keysOf(waitFor(1, kReadable)), ElementsAre(1));
  // Wine may close gracefully even so; either way the end is told and then says so.
  char byte;
  const int received = receive(servers_[1].get(), &byte, 1);
  if (received != 0) {
    EXPECT_EQ(received, -1);
    EXPECT_EQ(lastError(), kConnectionReset);
  }
  EXPECT_EQ(waitOnce(20), Told());
}

#ifdef _WIN32
// Linux forgets a closed socket by itself; here the driver refuses or ends its request, and the
// socket is told as failed rather than never again.
TEST_F(PollerTest, TellsASocketWhoseRequestFailsAsFailed) {
  connectClients(2);
  waitForFirstSends();
  // One closed while its request is out, one before its first request is sent.
  UniqueSocket late(openTcp());
  ASSERT_EQ(poller_.add(late.get(), 9), 0);
  servers_[0].reset();
  late.reset();
  const Told told = waitFor(9, kReadable | kWriteable);
  EXPECT_EQ(told.at(9), kReadable | kWriteable);
  if (!told.contains(0)) {
    EXPECT_THAT(keysOf(waitFor(0, kReadable)), ElementsAre(0));
  }
  EXPECT_EQ(waitOnce(20), Told());
  ASSERT_TRUE(test::sendAll(clients_[1], "y"));
  EXPECT_EQ(waitFor(1, kReadable), (Told{{1, kReadable}}));
}
#endif

TEST_F(PollerTest, SecondPollerWorksBesideAndOutlivesOneDestroyedWithRequestsOut) {
  connectClients(3);
  waitForFirstSends();
  const auto start = std::chrono::steady_clock::now();
  {
    Poller other;
    ASSERT_EQ(other.error(), 0);
    for (std::size_t i = 0; i < servers_.size(); ++i) {
      ASSERT_EQ(other.add(servers_[i].get(), 100 + i), 0);
    }
    std::vector<Poller::Event> events;
    ASSERT_TRUE(test::waitUntil([&] { return other.wait(events, 10) > 0; }));
  }
  EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(1));
  ASSERT_TRUE(test::sendAll(clients_[2], "z"));
  EXPECT_THAT(keysOf(waitFor(2, kReadable)), ElementsAre(2));
}

}  // namespace
}  // namespace platform::net
