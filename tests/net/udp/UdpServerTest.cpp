#include <algorithm>
#include <thread>
#include <type_traits>

#include "UdpFixtures.h"
#include "core_support/LogCapture.h"
#include "core_support/ManualClock.h"
#include "platform/Bytes.h"
#include "support/Peer.h"
#include "support/Sockets.h"
#include "support/Threads.h"
#include "zek/core/StringHelper.h"
#include "zek/net/UdpReliableConnection.h"

namespace {

using test::Bytes;
using test::fromHex;
using test::RawUdp;
using Connection = zek::UdpServer::UdpConnection;
using State = Connection::ConnectionState;

using test::sealed;
using test::withLength;

/// A keep-alive from id 5 to id 7, which nobody has: the server answers it with a reset.
const Bytes kKeepAlive = fromHex("0828E7D5 05000700 03020100");

class UdpServerTest : public testing::Test {
 protected:
  using Accepting = test::AcceptingServer<Connection>;

  /// A connection from `client` to `server`, up on both sides.
  zek::Handle<Connection> connect(zek::UdpServer* client, Accepting* server, std::uint16_t port = 0,
                                  const zek::Uuid& peer = {}) {
    auto connection = servers.own(Connection::createInstance());
    const std::size_t before = server->accepted.size();
    EXPECT_TRUE(connection->connect(client, L"127.0.0.1", port ? port : server->getPort(), peer));
    EXPECT_TRUE(servers.tickUntil([&] {
      return connection->getConnectionState() == Connection::Connected &&
             server->accepted.size() > before;
    }));
    return connection;
  }

  /// Whether the server answers the keep-alive above with a reset in time.
  bool drawsReset(const RawUdp& peer, std::uint16_t port, int waitMs = 10'000) {
    peer.sendTo(port, kKeepAlive);
    Bytes answer;
    test::waitUntil(
        [&] {
          servers.tick();
          return !(answer = peer.receive(0)).empty();
        },
        std::chrono::milliseconds(waitMs));
    return answer.size() == 28 && answer[0] == 0x18 && answer[1] == 0x30 && answer[4] == 7 &&
           answer[6] == 5;
  }

  test::LogCapture log;
  test::UdpServers servers;
};

TEST_F(UdpServerTest, SpeaksTheReliableLayerWithAnOutsidePeer) {
  using Reliable = zek::UdpReliableConnection;
  const auto server = servers.add(test::AcceptingServer<Reliable>::create());
  auto peer = test::Peer::python("udp_reliable_peer.py", {std::to_string(server->getPort())});
  ASSERT_TRUE(servers.tickUntil([&] { return !server->accepted.empty(); }));
  const Reliable& connection = *server->accepted[0];

  Bytes out(50'000);
  for (std::size_t i = 0; i < out.size(); ++i) out[i] = static_cast<std::uint8_t>(i % 251);
  EXPECT_EQ(server->accepted[0]->send(out.data(), static_cast<int>(out.size())), 50'000);
  // The peer gives up by itself well within this.
  ASSERT_TRUE(servers.tickUntil([&] { return peer.hasEnded(); })) << peer.output() << peer.errors();
  EXPECT_EQ(peer.wait(), 0);
  EXPECT_EQ(connection.getConnectionState(), Connection::Aborted);
  EXPECT_EQ(peer.output(), "connected\nreceived 50000\nok\n");

  Bytes in(4000);
  ASSERT_EQ(server->accepted[0]->receive(in.data(), 4000), 3000) << "the short package was dropped";
  for (int i = 0; i < 3000; ++i) ASSERT_EQ(in[i], i % 13);
  EXPECT_TRUE(log.contains("UdpReliableConnection::Package bad datasize! 1299 (127.0.0.1:"));
}

TEST_F(UdpServerTest, ConnectsClosesAndResetsBetweenTwoServers) {
  const auto a = servers.add(Accepting::create());
  const auto b = servers.add(Accepting::create());
  const auto ab = connect(a, b);
  const Connection& ba = *b->accepted[0];
  EXPECT_EQ(ab->getTargetId(), ba.getLocalId());
  EXPECT_EQ(ba.getTargetId(), ab->getLocalId());
  EXPECT_EQ(ab->getPeerSocketId(), b->getSocketId());
  EXPECT_EQ(ba.getPeerSocketId(), a->getSocketId());
  EXPECT_EQ(a->getUdpConnection(ab->getLocalId()), ab.get());
  EXPECT_EQ(zek::StringHelper::wideToUtf8(ba.getPeerName().getBuffer()).getBuffer(),
            "127.0.0.1:" + std::to_string(a->getPort()));

  const std::uint16_t target = ab->getTargetId();
  ab->close();
  EXPECT_TRUE(ab->isInvalid());
  EXPECT_EQ(ab->getLocalId(), 0xFFFF);
  EXPECT_EQ(a->getUdpConnection(ab->getLocalId()), nullptr);
  EXPECT_EQ(ab->getTargetId(), target) << "closing frees the local id alone";
  ASSERT_TRUE(servers.tickUntil([&] { return ba.getConnectionState() == Connection::Closed; }));
  b->accepted[0]->close();

  // A peer whose connection has gone without a word is reset by what it sends next.
  const auto again = connect(a, b);
  const unsigned int handle = b->detach();
  b->accepted.back()->close();
  ASSERT_TRUE(b->attach(handle));
  EXPECT_EQ(again->send("x", 1), 1);
  ASSERT_TRUE(
      servers.tickUntil([&] { return again->getConnectionState() == Connection::Aborted; }));

  // Closed connections can connect again.
  EXPECT_EQ(again->send("x", 1), 1) << "the owner decides when to stop";
  again->close();
  EXPECT_EQ(again->send("x", 1), -1);
  EXPECT_TRUE(again->connect(a, L"127.0.0.1", b->getPort(), b->getSocketId()));
  EXPECT_TRUE(
      servers.tickUntil([&] { return again->getConnectionState() == Connection::Connected; }));
}

TEST_F(UdpServerTest, RetriesConnectingEvery200MsAndGivesUpAfterThreeKeepAliveTimes) {
  test::ManualClock clock;
  const auto server = servers.add(Accepting::create());
  const RawUdp nobody;
  const auto connection = servers.own(Connection::createInstance());
  ASSERT_TRUE(connection->connect(server, L"127.0.0.1", nobody.port(), {}));

  std::vector<std::uint32_t> ticks;
  for (int step = 0; step <= 46; ++step) {
    servers.tick();
    if (step < 46) {
      const Bytes request = nobody.receive();
      ASSERT_EQ(request.size(), 44u);
      EXPECT_EQ(request[0] | request[1] << 8, 0x0828);
      ticks.push_back(platform::loadLittle<std::uint32_t>(&request[8]));
    }
    clock.advance(200);
  }
  EXPECT_EQ(ticks.back() - ticks.front(), 9000u);
  EXPECT_EQ(connection->getConnectionState(), Connection::ConnectFailed);
  EXPECT_TRUE(nobody.receive(200).empty());
}

TEST_F(UdpServerTest, EndsAConnectionAfterSeventyFiveSecondsOfSilence) {
  test::ManualClock clock;
  const auto a = servers.add(Accepting::create());
  const auto b = servers.add(Accepting::create());
  const auto ab = connect(a, b);
  unsigned int keepAliveMs = 0;
  int multiplier = 0;
  ab->getKeepAliveTime(keepAliveMs, multiplier);
  EXPECT_EQ(keepAliveMs * multiplier, 75'000u);

  // Only `a` is ticked, so nobody answers it.
  b->stop();
  for (unsigned int waited = 0; waited <= 75'000; waited += 1000) {
    a->onTick(1000);
    EXPECT_EQ(ab->getConnectionState(), Connection::Connected) << waited;
    clock.advance(1000);
  }
  a->onTick(1000);
  EXPECT_EQ(ab->getConnectionState(), Connection::Aborted);
}

TEST_F(UdpServerTest, EndsAReliableConnectionThatGetsNoAcknowledgementFor75Seconds) {
  using Reliable = zek::UdpReliableConnection;
  // The servers are ticked by hand, with time that passes only for the reliable layer, so
  // neither side falls silent to the other.
  const auto client = servers.add(zek::UdpServer::createInstance());
  const auto echo = servers.add(test::AcceptingServer<Reliable>::create());
  const auto connectTo = [&](const zek::UdpServer& server) {
    const auto near = servers.own(Reliable::createInstance());
    EXPECT_TRUE(near->connect(client, L"127.0.0.1", server.getPort(), {}));
    EXPECT_TRUE(
        servers.tickUntil([&] { return near->getConnectionState() == Reliable::Connected; }));
    return near;
  };
  char heard[4];

  // Answers that come keep it going, however long it takes.
  const auto near = connectTo(*echo);
  for (int round = 0; round < 3; ++round) {
    near->send("ping", 4);
    ASSERT_TRUE(servers.tickUntil([&] { return echo->accepted[0]->receive(heard, 4) == 4; }));
    echo->accepted[0]->send("pong", 4);
    ASSERT_TRUE(servers.tickUntil([&] { return near->receive(heard, 4) == 4; }));
    client->onTick(60'000);
    echo->onTick(60'000);
  }
  EXPECT_EQ(near->getConnectionState(), Reliable::Connected);
  EXPECT_EQ(echo->accepted[0]->getConnectionState(), Reliable::Connected);

  // A plain connection keeps the connection alive, but acknowledges nothing.
  const auto deaf = servers.add(Accepting::create());
  for (int round = 0; round < 2; ++round) {
    log.clear();
    const auto unheard = connectTo(*deaf);
    unheard->send("lost", 4);
    client->onTick(0);
    client->onTick(75'000);
    EXPECT_EQ(unheard->getConnectionState(), Reliable::Connected);
    client->onTick(1);
    EXPECT_EQ(unheard->getConnectionState(), Reliable::Aborted);
    const std::string peer =
        zek::StringHelper::wideToUtf8(unheard->getPeerName().getBuffer()).getBuffer();
    const std::string line = "UdpReliableConnection: nothing acknowledged for 75001 ms (" + peer;
    EXPECT_EQ(log.errors(), test::LogCapture::Lines{line + ")"});
    unheard->close();
  }
}

// One package of the near end is lost on the way, and then a stray datagram with the right ids
// comes. A genuine peer never acknowledges what was not sent; taking such an acknowledgement as
// one for all in flight would forget the lost package without a word. A data package numbered
// ahead of all that the far end sent (as a late copy from an earlier round would be) makes the
// near end report losses that the far end cannot mend every 50 ms; the far end must still learn
// of its own loss, and the near end still ask for an answer.
TEST_F(UdpServerTest, RepairsALossAfterAStrayPackageOrEndsAtOnceWhenItAcknowledgesTheUnsent) {
  using Reliable = zek::UdpReliableConnection;
  struct Case {
    const char* name;
    /// The stray's reliable piece and data: control flag and number, acknowledgement, word.
    Bytes piece;
    bool fromElsewhere;
  };
  // The near end has sent packages 0 and 1, and the far end acknowledged 0.
  const Bytes beyond = {0 << 1 | 1, 3, 0, 0};
  const Case cases[] = {
      {"nothing stray", {}, false},
      {"acknowledges two past the last sent", beyond, false},
      {"acknowledges two past the last sent, from elsewhere", beyond, true},
      {"data numbered ahead of what was sent", {5 << 1, 1, 1 << 5, 0}, false},
  };
  test::ManualClock clock;
  const auto client = servers.add(zek::UdpServer::createInstance());
  const auto far = servers.add(test::AcceptingServer<Reliable>::create());
  for (const Case& run : cases) {
    SCOPED_TRACE(run.name);
    log.clear();
    // The near end reaches the far one through `toNear` and `toFar`, which drop what the test says.
    const RawUdp toNear;
    const RawUdp toFar;
    const RawUdp elsewhere;
    std::size_t dropSize = 0;
    std::vector<std::size_t> heardByNear;
    const auto pump = [&] {
      clock.advance(10);
      servers.tick();
      for (Bytes bytes; !(bytes = toNear.receive(0)).empty();) {
        if (bytes.size() == dropSize) {
          dropSize = 0;
          continue;
        }
        toFar.sendTo(far->getPort(), bytes);
      }
      for (Bytes bytes; !(bytes = toFar.receive(0)).empty();) {
        heardByNear.push_back(bytes.size());
        toNear.sendTo(client->getPort(), bytes);
      }
    };
    // Well short of the 75 s after which a sender gives up. Each step also leaves the receiving
    // threads some time, as `test::waitUntil` does: a datagram waits while the thread of its server
    // holds the socket, and 2000 steps alone pass in a few milliseconds.
    const auto tickUntil = [&](const std::function<bool()>& done) {
      for (int step = 0; step < 2000; ++step) {
        if (done()) return true;
        pump();
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
      }
      return false;
    };

    const std::size_t before = far->accepted.size();
    const auto near = servers.own(Reliable::createInstance());
    ASSERT_TRUE(near->connect(client, L"127.0.0.1", toNear.port(), {}));
    ASSERT_TRUE(tickUntil([&] {
      return near->getConnectionState() == Reliable::Connected && far->accepted.size() > before;
    }));
    Reliable& peer = *far->accepted.back();
    char heard[64];
    near->send("hello", 5);
    ASSERT_TRUE(tickUntil([&] { return peer.receive(heard, sizeof heard) == 5; }));
    // The far end's acknowledgement is a control package: 12 bytes of head and 36 of its own.
    heardByNear.clear();
    ASSERT_TRUE(tickUntil([&] { return std::ranges::count(heardByNear, 48u) > 0; }));

    const std::string lost = "twenty-seven bytes of data.";
    dropSize = 12 + 36 + lost.size();
    near->send(lost.data(), static_cast<int>(lost.size()));
    ASSERT_TRUE(tickUntil([&] { return dropSize == 0; }));
    if (!run.piece.empty()) {
      Bytes package = {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0};
      package.insert(package.end(), run.piece.begin(), run.piece.end());
      package.resize(package.size() + 32, 0xFF);
      package.resize(package.size() + (run.piece[2] >> 5), '!');
      platform::storeLittle(&package[0],
                            static_cast<std::uint16_t>(3 << 11 | (package.size() - 4)));
      platform::storeLittle(&package[4], near->getTargetId());
      platform::storeLittle(&package[6], near->getLocalId());
      platform::storeLittle(&package[8], zek::getTimeTick());
      (run.fromElsewhere ? elsewhere : toNear).sendTo(client->getPort(), sealed(package));
    }

    if (run.piece != beyond) {
      std::string arrived;
      EXPECT_TRUE(tickUntil([&] {
        for (int count; (count = peer.receive(heard, sizeof heard)) > 0;)
          arrived.append(heard, count);
        return arrived == lost;
      })) << arrived;
      EXPECT_EQ(near->getConnectionState(), Reliable::Connected);
      EXPECT_EQ(log.errors(), test::LogCapture::Lines{});
    } else {
      // The stray reaches the near server through its receiving thread, so it may take a few
      // ticks to arrive.
      EXPECT_TRUE(tickUntil([&] { return near->getConnectionState() == Reliable::Aborted; }));
      const std::string name =
          zek::StringHelper::wideToUtf8(near->getPeerName().getBuffer()).getBuffer();
      EXPECT_EQ(log.errors(), test::LogCapture::Lines{"UdpReliableConnection: acknowledged "
                                                      "beyond what was sent (" +
                                                      name + ")"});
    }
    near->close();
  }
}

TEST_F(UdpServerTest, CarriesStreamsBothWaysThroughASpoiltRoadOverManyRoundsOfNumbers) {
  // Numbers and the packages kept for them wrap many times here, while the road between the two
  // servers loses, doubles, holds back and replays what they send: every stream must still arrive
  // whole and in order, and nothing of one package may show up in another.
  using Reliable = zek::UdpReliableConnection;
  test::ManualClock clock;
  const auto client = servers.add(zek::UdpServer::createInstance());
  const auto far = servers.add(test::AcceptingServer<Reliable>::create());
  const RawUdp toNear;
  const RawUdp toFar;
  struct Held {
    Bytes bytes;
    int due;
  };
  struct Road {
    int count = 0;
    std::vector<Held> held;
    std::vector<Bytes> seen;
  };
  Road nearToFar;
  Road farToNear;
  int pumps = 0;
  const auto spoil = [&](Road& road, const Bytes& bytes, const std::function<void(Bytes)>& pass) {
    // Only the reliable layer's packages are spoilt; it is what has to mend the road.
    if (bytes.size() < 2 || bytes[1] >> 3 != 3) return pass(bytes);
    const int n = road.count++;
    road.seen.push_back(bytes);
    if (n % 11 == 5) return;
    if (n % 17 == 3) {
      road.held.push_back({bytes, n + 6});
      return;
    }
    pass(bytes);
    if (n % 13 == 7) pass(bytes);
    // A copy from long ago, built under a number that has come round again since.
    if (n % 29 == 0 && road.seen.size() > 400) pass(road.seen[road.seen.size() - 400]);
    std::erase_if(road.held, [&](const Held& late) {
      if (late.due > n) return false;
      pass(late.bytes);
      return true;
    });
  };
  const auto pump = [&] {
    ++pumps;
    clock.advance(10);
    servers.tick();
    for (Bytes bytes; !(bytes = toNear.receive(0)).empty();) {
      spoil(nearToFar, bytes, [&](const Bytes& b) { toFar.sendTo(far->getPort(), b); });
    }
    for (Bytes bytes; !(bytes = toFar.receive(0)).empty();) {
      spoil(farToNear, bytes, [&](const Bytes& b) { toNear.sendTo(client->getPort(), b); });
    }
  };
  const auto pumpUntil = [&](const std::function<bool()>& done) {
    for (int step = 0; step < 20'000; ++step) {
      if (done()) return true;
      pump();
    }
    return false;
  };

  struct Stream {
    Reliable* from;
    Reliable* to;
    Bytes sent;
    Bytes arrived;
  };
  const auto bytesOf = [](int seed, int size) {
    Bytes bytes(size);
    for (int i = 0; i < size; ++i) bytes[i] = static_cast<std::uint8_t>((i / 1298 * 31 + i) ^ seed);
    return bytes;
  };
  const auto carry = [&](std::vector<Stream>& streams) {
    for (Stream& stream : streams) {
      ASSERT_EQ(stream.from->send(stream.sent.data(), static_cast<int>(stream.sent.size())),
                static_cast<int>(stream.sent.size()));
    }
    ASSERT_TRUE(pumpUntil([&] {
      bool whole = true;
      for (Stream& stream : streams) {
        std::uint8_t block[4096];
        for (int count; (count = stream.to->receive(block, sizeof block)) > 0;) {
          stream.arrived.insert(stream.arrived.end(), block, block + count);
        }
        whole = whole && stream.arrived.size() >= stream.sent.size();
      }
      return whole;
    }));
    for (const Stream& stream : streams) {
      ASSERT_EQ(stream.arrived.size(), stream.sent.size());
      EXPECT_TRUE(stream.arrived == stream.sent)
          << "first difference at byte "
          << std::ranges::mismatch(stream.arrived, stream.sent).in1 - stream.arrived.begin();
    }
  };
  const auto open = [&](const zek::Handle<Reliable>& near) -> Reliable& {
    const std::size_t before = far->accepted.size();
    EXPECT_TRUE(near->connect(client, L"127.0.0.1", toNear.port(), {}));
    EXPECT_TRUE(pumpUntil([&] {
      return near->getConnectionState() == Reliable::Connected && far->accepted.size() > before;
    }));
    return *far->accepted.back();
  };

  // Two connections on the same pair of servers, each carrying a stream each way at once.
  const auto first = servers.own(Reliable::createInstance());
  const auto second = servers.own(Reliable::createInstance());
  Reliable& firstPeer = open(first);
  Reliable& secondPeer = open(second);
  std::vector<Stream> streams = {
      {first.get(), &firstPeer, bytesOf(1, 600'000), {}},
      {&firstPeer, first.get(), bytesOf(2, 400'000), {}},
      {second.get(), &secondPeer, bytesOf(3, 300'000), {}},
      {&secondPeer, second.get(), bytesOf(4, 1'000), {}},
  };
  carry(streams);
  // Long enough for idle connections to let go of what they kept.
  for (int i = 0; i < 30; ++i) pump();

  // The first closes and connects again, and carries more beside the second.
  first->close();
  firstPeer.close();
  Reliable& again = open(first);
  std::vector<Stream> more = {
      {first.get(), &again, bytesOf(5, 200'000), {}},
      {&again, first.get(), bytesOf(6, 50'000), {}},
      {&secondPeer, second.get(), bytesOf(7, 200'000), {}},
  };
  carry(more);
  EXPECT_EQ(first->getConnectionState(), Reliable::Connected);
  EXPECT_EQ(second->getConnectionState(), Reliable::Connected);
  EXPECT_EQ(log.errors(), test::LogCapture::Lines{});
}

TEST_F(UdpServerTest, KeepsItsKeepAliveTimesWithinBounds) {
  const auto connection = Connection::createInstance();
  const std::tuple<unsigned int, int, unsigned int, int> cases[] = {
      {500, 3, 1000, 6}, {70'000, 10, 60'000, 10}, {3000, 25, 3000, 25}};
  for (const auto& [k, m, wantedK, wantedM] : cases) {
    connection->setKeepAliveTime(k, m);
    unsigned int gotK = 0;
    int gotM = 0;
    connection->getKeepAliveTime(gotK, gotM);
    EXPECT_EQ(std::pair(gotK, gotM), std::pair(wantedK, wantedM)) << k << " " << m;
  }
}

TEST_F(UdpServerTest, IgnoresABadSenderForFiveSecondsAndOnlyThatOne) {
  // Under Wine, UDP leaves from 127.0.0.1 whatever the bind, so there only the ports differ.
  const bool hostsDiffer = !test::onWindows();
  test::ManualClock clock;
  struct Listener : zek::UdpServer {
    void onUserData(const zek::SocketAddress&, const void*, int size) override {
      sizes.push_back(size);
    }
    std::vector<int> sizes;
  };
  const auto server = servers.add(zek::Handle<Listener>(new Listener));
  const std::uint16_t port = server->getPort();

  Bytes flipped = kKeepAlive;
  flipped[5] ^= 0x10;
  Bytes userData = withLength(11, Bytes(1368, 7));
  Bytes tooLong = withLength(11, Bytes(1369, 7));
  Bytes misSized = userData;
  misSized.pop_back();
  const std::pair<Bytes, const char*> faults[] = {
      {flipped, "received package bad checksum! (127.0.0.%d:"},
      {tooLong, "received bad package! (127.0.0.%d:"},
      // One that fills the buffer that it is read into, one that would run past it, and one far
      // longer.
      {withLength(11, Bytes(1372, 7)), "received bad package! (127.0.0.%d:"},
      {withLength(11, Bytes(1373, 7)), "received bad package! (127.0.0.%d:"},
      {withLength(11, Bytes(1996, 7)), "received bad package! (127.0.0.%d:"},
      {misSized, "received package bad size! (127.0.0.%d:"},
  };
  int host = 1;
  const RawUdp good;
  for (const auto& [datagram, warning] : faults) {
    SCOPED_TRACE(warning);
    if (hostsDiffer) ++host;
    const RawUdp bad({127, 0, 0, static_cast<std::uint8_t>(host)});
    // Another program on the same host, or one behind the same address translator.
    const RawUdp neighbour({127, 0, 0, static_cast<std::uint8_t>(host)});
    bad.sendTo(port, datagram);
    char text[64];
    std::snprintf(text, sizeof text, warning, host);
    ASSERT_TRUE(test::waitUntil([&] { return log.contains(text); }));
    EXPECT_FALSE(drawsReset(bad, port, 300)) << "good packages are ignored too";
    EXPECT_TRUE(drawsReset(neighbour, port));
    EXPECT_TRUE(drawsReset(good, port));
    clock.advance(5000);
    EXPECT_TRUE(drawsReset(bad, port));
  }

  good.sendTo(port, userData);
  ASSERT_TRUE(servers.tickUntil([&] { return !server->sizes.empty(); }));
  EXPECT_EQ(server->sizes, std::vector<int>{1368}) << "the largest package is good";
}

TEST_F(UdpServerTest, SumsPackagesOfEveryLengthAsAPeerDoes) {
  // Every size that a package may have, each ending the sum its own way: bytes of all ones carry
  // out of every word, and the largest sizes carry most; bytes that differ show words summed in
  // the wrong order or twice.
  std::vector<Bytes> bodies;
  for (int size = 0; size <= 1368; ++size) {
    bodies.emplace_back(size, 0xFF);
    Bytes varied(size);
    for (int i = 0; i < size; ++i) varied[i] = static_cast<std::uint8_t>(i * 37 + size);
    bodies.push_back(std::move(varied));
  }
  struct Listener : zek::UdpServer {
    void onUserData(const zek::SocketAddress&, const void* data, int size) override {
      const auto* bytes = static_cast<const std::uint8_t*>(data);
      arrived.emplace_back(bytes, bytes + size);
    }
    std::vector<Bytes> arrived;
  };
  const auto server = servers.add(zek::Handle<Listener>(new Listener));
  const RawUdp peer;
  // A few at a time, so that none is dropped for want of room in the socket.
  for (std::size_t sent = 0; sent < bodies.size();) {
    for (const std::size_t end = std::min(sent + 32, bodies.size()); sent < end; ++sent) {
      peer.sendTo(server->getPort(), withLength(11, bodies[sent]));
    }
    ASSERT_TRUE(servers.tickUntil([&] { return server->arrived.size() == sent; }));
  }
  EXPECT_TRUE(server->arrived == bodies);

  const auto connection = servers.own(Connection::createInstance());
  ASSERT_TRUE(connection->connect(server, L"127.0.0.1", peer.port(), {}));
  const Bytes request = peer.receive();
  ASSERT_EQ(request.size(), 44u);
  Bytes answer = {9, 0, request[4], request[5], 0, 0, 0, 0};
  for (int i = 1; i <= 16; ++i) answer.push_back(static_cast<std::uint8_t>(i));
  answer.insert(answer.end(), request.begin() + 12, request.begin() + 28);
  peer.sendTo(server->getPort(), withLength(2, answer));
  ASSERT_TRUE(
      servers.tickUntil([&] { return connection->getConnectionState() == Connection::Connected; }));
  // A connection's data package has twelve bytes of head, so it carries 1,334 bytes at most.
  for (const Bytes& data : bodies) {
    const int size = static_cast<int>(data.size());
    if (size == 0 || size > 1334) continue;
    SCOPED_TRACE(testing::Message() << size << " bytes starting " << int{data[0]});
    ASSERT_EQ(connection->send(data.data(), size), size);
    const Bytes sent = peer.receive();
    ASSERT_EQ(sent.size(), 12u + size);
    Bytes unsealed = sent;
    unsealed[2] = unsealed[3] = 0;
    EXPECT_EQ(sealed(unsealed), sent);
  }
}

TEST_F(UdpServerTest, HandlesNestedAndLyingPackagesSafely) {
  const auto server = servers.add(Accepting::create());
  const std::uint16_t port = server->getPort();
  const RawUdp peer;
  const auto send = [&](const Bytes& datagram) { peer.sendTo(port, datagram); };
  const auto relayToServer = [&](Bytes inner) {
    Bytes body(22);
    std::memcpy(body.data(), &server->getSocketId(), 16);
    body.insert(body.end(), inner.begin(), inner.end());
    return withLength(10, body);
  };

  // Inner packages that claim more than their envelope holds, or less than their type needs.
  Bytes lying = kKeepAlive;
  lying[0] = 0xFF;
  send(withLength(9, lying));
  send(withLength(9, Bytes{0x08, 0x28, 0, 0}));
  send(relayToServer(lying));
  send(relayToServer(Bytes{0x18, 0x30, 0, 0, 7, 0}));
  send(withLength(0, {}));
  send(withLength(20, {1, 2, 3}));
  // A broadcast in a broadcast is opened twice, and what is relayed to us is handled here.
  send(withLength(9, withLength(9, kKeepAlive)));
  Bytes answer;
  ASSERT_TRUE(servers.tickUntil([&] { return !(answer = peer.receive(0)).empty(); }));
  EXPECT_EQ(answer.size(), 28u);
  send(relayToServer(kKeepAlive));
  ASSERT_TRUE(servers.tickUntil([&] { return !(answer = peer.receive(0)).empty(); }));
  EXPECT_EQ(answer.size(), 28u);
  EXPECT_TRUE(log.contains("Unknown udp package(0)"));
  EXPECT_TRUE(log.contains("Unknown udp package(20)"));
  EXPECT_TRUE(log.warnings().empty());
}

TEST_F(UdpServerTest, OpensTheDeepestNestingThatFitsOnASmallStack) {
  const auto server = servers.add(Accepting::create());
  const auto broadcast = [](const Bytes& inner) { return withLength(9, inner); };
  const auto relay = [&](const Bytes& inner) {
    Bytes body(22);
    std::memcpy(body.data(), &server->getSocketId(), 16);
    body.insert(body.end(), inner.begin(), inner.end());
    return withLength(10, body);
  };
  const auto deepest = [](const std::function<Bytes(const Bytes&)>& wrap) {
    Bytes datagram = kKeepAlive;
    for (Bytes next; (next = wrap(datagram)).size() <= 1372;) datagram = next;
    return datagram;
  };
  bool alternate = false;
  const std::pair<const char*, Bytes> cases[] = {
      {"broadcasts", deepest(broadcast)},
      {"relays", deepest(relay)},
      {"both", deepest([&](const Bytes& inner) {
         return (alternate = !alternate) ? broadcast(inner) : relay(inner);
       })},
  };
  ASSERT_EQ(cases[0].second.size(), 1372u) << "340 broadcasts around the keep-alive";

  const RawUdp peer;
  for (const auto& [name, datagram] : cases) {
    SCOPED_TRACE(name);
    peer.sendTo(server->getPort(), datagram);
    Bytes answer;
    test::runOnStack(
        256 << 10, [&] { servers.tickUntil([&] { return !(answer = peer.receive(0)).empty(); }); });
    EXPECT_EQ(answer.size(), 28u) << "the keep-alive inside draws a reset";
  }
}

TEST_F(UdpServerTest, KeepsOnlyTheNewestPackagesWhileNobodyTicksIt) {
  struct Listener : zek::UdpServer {
    void onUserData(const zek::SocketAddress&, const void* data, int size) override {
      if (size == 4)
        numbers.push_back(
            platform::loadLittle<std::uint32_t>(static_cast<const std::uint8_t*>(data)));
    }
    std::vector<std::uint32_t> numbers;
  };
  constexpr std::size_t kLimit = zek::UdpServer::kReceiveQueueLimit;
  const auto server = servers.add(zek::Handle<Listener>(new Listener));
  const RawUdp peer;
  for (const std::uint32_t flood : {1000u, 3u}) {
    SCOPED_TRACE(flood);
    log.clear();
    const std::uint64_t droppedBefore = server->getDroppedCount();
    const std::uint32_t count = static_cast<std::uint32_t>(kLimit) + flood;
    for (std::uint32_t i = 0; i < count; ++i) {
      Bytes number(4);
      platform::storeLittle(number.data(), i);
      peer.sendTo(server->getPort(), withLength(11, number));
      // The socket's own buffer is smaller than the flood.
      if (i % 256 == 255) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    // The socket may lose a few itself, but not those at the end.
    test::waitUntil([&] { return server->getDroppedCount() - droppedBefore == flood; },
                    std::chrono::seconds(10));
    EXPECT_GE(server->getDroppedCount() - droppedBefore, 1u);

    server->numbers.clear();
    ASSERT_TRUE(servers.tickUntil([&] { return server->numbers.size() >= kLimit; }));
    servers.tick();
    ASSERT_EQ(server->numbers.size(), kLimit);
    EXPECT_EQ(server->numbers.back(), count - 1) << "the newest are kept";
    EXPECT_TRUE(std::ranges::is_sorted(server->numbers));
    EXPECT_EQ(std::ranges::count_if(log.warnings(),
                                    [](const std::string& line) {
                                      return line.starts_with("The server takes no packages");
                                    }),
              1)
        << "once for each flood";
  }
}

TEST_F(UdpServerTest, ListeningAgainClosesTheSocketHeldBefore) {
  const auto server = servers.add(Accepting::create());
  const std::ptrdiff_t descriptors = test::openDescriptorCount();
  for (const bool samePort : {false, true, false}) {
    SCOPED_TRACE(samePort);
    const std::uint16_t before = server->getPort();
    const zek::Uuid id = server->getSocketId();
    ASSERT_TRUE(server->listen(samePort ? before : 0));
    EXPECT_NE(server->getSocketId(), id);
    EXPECT_EQ(test::openDescriptorCount(), descriptors);
    if (samePort) continue;
    const test::net::UniqueSocket other(test::net::openUdp());
    EXPECT_EQ(
        test::net::bind(other.get(), test::net::SocketAddress(test::net::kAnyAddress, before)), 0)
        << "the old port is free";
  }
  const RawUdp peer;
  EXPECT_TRUE(drawsReset(peer, server->getPort()));

  // A port that another socket holds on every address.
  test::net::UniqueSocket holder;
  test::net::SocketAddress held;
  do {
    holder = test::net::UniqueSocket(test::net::openUdp());
    test::net::bind(holder.get(), test::net::SocketAddress(test::net::kAnyAddress, 0));
    test::net::localAddress(holder.get(), held);
  } while (held.port() == server->getPort());
  const zek::Uuid id = server->getSocketId();
  EXPECT_FALSE(server->listen(held.port())) << "that port is taken";
  EXPECT_EQ(server->getSocketId(), id);
  EXPECT_TRUE(drawsReset(peer, server->getPort())) << "and the server is as it was";
}

TEST(UdpClasses, AreCreatedByNameAndByIdAndKnowTheirNames) {
  using Factory = zek::Unknown::RtFactory;
  const auto isServer = [](zek::Unknown* object) {
    return !!dynamic_cast<zek::UdpServer*>(object);
  };
  const auto isConnection = [](zek::Unknown* object) {
    return !!dynamic_cast<Connection*>(object);
  };
  const std::pair<const char*, std::function<bool(zek::Unknown*)>> classes[] = {
      {"UdpServer", isServer},
      {"UdpConnection", isConnection},
  };
  for (const auto& [name, isOfClass] : classes) {
    SCOPED_TRACE(name);
    const zek::WideString wide = zek::StringHelper::utf8ToWide(name);
    const zek::Handle<zek::Unknown> byName = Factory::createClassInstance(wide);
    const zek::Handle<zek::Unknown> byId = Factory::createClassInstance(zek::classIdOf(name));
    ASSERT_TRUE(byName && byId);
    EXPECT_TRUE(isOfClass(byName) && isOfClass(byId));
    EXPECT_EQ(byName->getClassName(), wide);
    EXPECT_EQ(byName->getClassId(), zek::classIdOf(name));
  }
  EXPECT_EQ(zek::UdpServer::createInstance()->getClassName(), zek::WideString(L"UdpServer"));
  EXPECT_EQ(Connection::createInstance()->getClassName(), zek::WideString(L"UdpConnection"));
}

/// Whether a connection that is not const tells its state and its peer's name through members of
/// its own, as hosts declare them, besides those that const connections use.
template <class C>
concept NamesItsStateAsHostsDo = requires {
  static_cast<typename C::ConnectionState (C::*)()>(&C::getConnectionState);
  static_cast<typename C::ConnectionState (C::*)() const>(&C::getConnectionState);
  static_cast<zek::WideString (C::*)()>(&C::getPeerName);
  static_cast<zek::WideString (C::*)() const>(&C::getPeerName);
};

TEST(UdpClasses, HaveTheSignaturesThatHostsLinkAgainst) {
  EXPECT_TRUE(NamesItsStateAsHostsDo<Connection>);
  using Server = zek::UdpServer;
  EXPECT_TRUE((std::is_same_v<decltype(&Connection::getUdpServer),
                              const zek::Handle<Server>& (Connection::*)() const>));
  EXPECT_TRUE((std::is_same_v<decltype(&Connection::getKeepAliveTime),
                              void (Connection::*)(unsigned int&, int&) const>));
  EXPECT_TRUE((std::is_same_v<decltype(&Server::broadcast),
                              int (Server::*)(unsigned short, const void*, int)>));
  EXPECT_TRUE(
      (std::is_same_v<decltype(&Server::getSocketId), const zek::Uuid& (Server::*)() const>));
}

TEST(UdpClasses, ReadAndWriteTheFieldsOfAReliablePackage) {
  using Package = zek::UdpReliableConnection::Package;
  struct Case {
    std::uint8_t low, high;
    int epoch;
    bool reply;
    int dataSize;
    bool valid;
  };
  const Case cases[] = {
      {0x01, 0x00, 1, false, 0, true},
      {0x5A, 0xA2, 10, true, 1298, true},
      {0x70, 0xA2, 0, true, 1299, false},
      {0xEF, 0xFF, 15, false, 2047, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.dataSize);
    const zek::Handle<Package> package = Package::createInstance();
    package->getBuffer()[2] = c.low;
    package->getBuffer()[3] = c.high;
    EXPECT_EQ(package->getEpoch(), c.epoch);
    EXPECT_EQ(package->isReply(), c.reply);
    EXPECT_EQ(package->getDataSize(), c.dataSize);
    EXPECT_EQ(package->getPackageSize(), 36 + c.dataSize);
    EXPECT_EQ(package->isValid(), c.valid);

    const zek::Handle<Package> built = Package::createInstance();
    built->setDataSize(c.dataSize);
    built->setReply(c.reply);
    built->setEpoch(c.epoch);
    EXPECT_EQ(Bytes(built->getBuffer(), built->getBuffer() + 4), Bytes({0, 0, c.low, c.high}));
  }
  EXPECT_EQ(int{Package::kCapacity}, 1340);
}

TEST_F(UdpServerTest, ReachesAServerThroughAnotherWhenItsAddressIsWrong) {
  const auto a = servers.add(Accepting::create());
  const auto b = servers.add(Accepting::create());
  const auto c = servers.add(Accepting::create());
  connect(a, b);
  connect(c, b);
  const RawUdp nowhere;
  const auto ac = connect(a, c, nowhere.port(), c->getSocketId());
  ASSERT_EQ(c->accepted.size(), 1u);
  EXPECT_EQ(c->accepted[0]->getPeerSocketId(), a->getSocketId());
  EXPECT_EQ(zek::StringHelper::wideToUtf8(c->accepted[0]->getPeerName().getBuffer()).getBuffer(),
            "127.0.0.1:" + std::to_string(a->getPort()))
      << "the relaying server tells where the request came from";
  EXPECT_EQ(nowhere.receive(1000).size(), 44u) << "the direct way is tried too";
}

/// A server that keeps what user-data packages bring.
class UserDataServer : public test::AcceptingServer<Connection> {
 public:
  static zek::Handle<UserDataServer> create() { return new UserDataServer; }

  std::vector<std::string> received;

 protected:
  void onUserData(const zek::SocketAddress& /*from*/, const void* data, int size) override {
    received.emplace_back(static_cast<const char*>(data), size);
  }
};

TEST_F(UdpServerTest, SendsAPackageOnceToEachPeerServerThatItReachesDirectly) {
  const auto a = servers.add(Accepting::create());
  const auto b = servers.add(UserDataServer::create());
  const auto c = servers.add(UserDataServer::create());
  connect(a, b);
  connect(a, b);
  connect(a, c);
  // User data of two bytes, with the checksum left for the server to fill in.
  for (const char* text : {"on", "to"}) {
    const Bytes package = {
        0x02, 0x58, 0, 0, static_cast<std::uint8_t>(text[0]), static_cast<std::uint8_t>(text[1])};
    a->peerBroadcast(reinterpret_cast<const Connection::Package*>(package.data()));
  }
  const auto hasAll = [](const UserDataServer& server) {
    return !server.received.empty() && server.received.back() == "to";
  };
  ASSERT_TRUE(servers.tickUntil([&] { return hasAll(*b) && hasAll(*c); }));
  const std::vector<std::string> once = {"on", "to"};
  EXPECT_EQ(b->received, once) << "two connections to one server, and one copy";
  EXPECT_EQ(c->received, once);
}

TEST_F(UdpServerTest, ReopensItsSocketWhenTickedWithoutOne) {
  const auto server = servers.add(Accepting::create());
  const zek::Uuid id = server->getSocketId();
  server->close();
  EXPECT_TRUE(server->getSocketId().isNull());
  EXPECT_FALSE(server->incoming("127.0.0.1:1"));
  servers.tick();
  servers.tick();
  EXPECT_FALSE(server->isInvalid());
  EXPECT_NE(server->getPort(), 0);
  const RawUdp peer;
  EXPECT_TRUE(server->incoming("127.0.0.1", peer.port()));
  EXPECT_EQ(peer.receive(), fromHex("0040FFBF"));
  EXPECT_EQ(server->getSocketId(), zek::Uuid()) << "a reopened socket keeps its id";
  EXPECT_NE(id, zek::Uuid());
}

}  // namespace
