// What outsiders on the network can do to the connections of a UDP server, each beside the honest
// peer that the server must keep.

#include <algorithm>
#include <memory>
#include <random>
#include <set>

#include "UdpFixtures.h"
#include "core_support/LogCapture.h"
#include "core_support/ManualClock.h"
#include "platform/Bytes.h"

namespace {

using test::Bytes;
using test::RawUdp;
using test::withLength;
using Connection = zek::UdpServer::UdpConnection;

/// A connection that keeps what it receives.
class Recording : public Connection {
 public:
  static zek::Handle<Recording> createInstance() { return new Recording; }

  std::string heard;

 protected:
  void onReceive() override {
    char bytes[1400];
    const int size = receive(bytes, sizeof bytes);
    if (size > 0) heard.append(bytes, size);
  }
};

using Accepting = test::AcceptingServer<Recording>;

enum Type { kConnect = 1, kAnswer, kData, kKeepAlive = 5, kReset = 6, kRelay = 10 };

/// A package of that type between these ids, with what follows them.
Bytes session(int type, std::uint16_t sender, std::uint16_t receiver, std::uint32_t tick,
              const Bytes& rest = {}) {
  Bytes body(8);
  platform::storeLittle(&body[0], sender);
  platform::storeLittle(&body[2], receiver);
  platform::storeLittle(&body[4], tick);
  body.insert(body.end(), rest.begin(), rest.end());
  return withLength(type, body);
}

Bytes uuidBytes(const zek::Uuid& id) {
  Bytes bytes(16);
  std::memcpy(bytes.data(), &id, 16);
  return bytes;
}

/// A connect request from connection `sender` of the server with the socket id `requester`.
Bytes connectRequest(std::uint16_t sender, const Bytes& requester, std::uint32_t tick = 1) {
  Bytes rest = requester;
  rest.resize(32);
  return session(kConnect, sender, zek::UdpServer::kNoId, tick, rest);
}

int typeOf(const Bytes& package) {
  return package.size() < 4 ? 0 : package[1] >> 3;
}

std::uint16_t senderOf(const Bytes& package) {
  return platform::loadLittle<std::uint16_t>(&package[4]);
}

std::uint16_t receiverOf(const Bytes& package) {
  return platform::loadLittle<std::uint16_t>(&package[6]);
}

zek::SocketAddress peerOf(const Connection& connection) {
  zek::SocketAddress address;
  connection.getPeerName(address);
  return address;
}

class UdpServerGuardTest : public testing::Test {
 protected:
  /// A connection from `client` to `server`, up on both sides; the accepted end is the last.
  zek::Handle<Recording> connect(zek::UdpServer* client, Accepting* server) {
    auto connection = servers.own(Recording::createInstance());
    const std::size_t before = server->accepted.size();
    EXPECT_TRUE(connection->connect(client, L"127.0.0.1", server->getPort(), {}));
    EXPECT_TRUE(servers.tickUntil([&] {
      return connection->getConnectionState() == Connection::Connected &&
             server->accepted.size() > before;
    }));
    return connection;
  }

  /// A connection from `client` to a raw peer, which has its `request` and has not answered.
  zek::Handle<Recording> askRawPeer(zek::UdpServer* client, const RawUdp& peer, Bytes& request) {
    auto connection = servers.own(Recording::createInstance());
    EXPECT_TRUE(connection->connect(client, L"127.0.0.1", peer.port(), {}));
    EXPECT_TRUE(servers.tickUntil([&] { return typeOf(request = peer.receive(0)) == kConnect; }));
    return connection;
  }

  /// Sends packages in small steps and ticks the servers after each, so that the sockets' own
  /// buffers lose none. `answered` sees what comes back.
  void flood(const RawUdp& from, std::uint16_t port, const std::vector<Bytes>& packages,
             const std::function<void(const Bytes&)>& answered = {}) {
    constexpr std::size_t kStep = 128;
    for (std::size_t first = 0; first < packages.size(); first += kStep) {
      for (std::size_t i = first; i < std::min(first + kStep, packages.size()); ++i) {
        from.sendTo(port, packages[i]);
      }
      // The server answers from its sender thread, which a busy machine may hold back: a package
      // that draws a reset marks the end of the batch's answers, so that none of them is missed.
      from.sendTo(port, session(kKeepAlive, zek::UdpServer::kNoId, 0, 1));
      Bytes answer;
      ASSERT_TRUE(servers.tickUntil([&] {
        while (!(answer = from.receive(0)).empty()) {
          if (typeOf(answer) == kReset && receiverOf(answer) == zek::UdpServer::kNoId) return true;
          if (answered) answered(answer);
        }
        return false;
      }));
    }
  }

  /// Asks `port` for every receiver id, as connection `sender` at `tick`, and once more for those
  /// that drew no reset; gives those that still drew none, and counts the packages in `sent`.
  std::set<std::uint16_t> silentIds(const RawUdp& from, std::uint16_t port, std::uint16_t sender,
                                    std::uint32_t tick, std::size_t& sent) {
    std::set<std::uint16_t> unanswered;
    for (int id = 0; id < zek::UdpServer::kNoId; ++id) unanswered.insert(id);
    for (int round = 0; round < 2 && !unanswered.empty(); ++round) {
      std::vector<Bytes> probes;
      for (const std::uint16_t id : unanswered)
        probes.push_back(session(kKeepAlive, sender, id, tick));
      sent += probes.size();
      flood(from, port, probes, [&](const Bytes& reset) { unanswered.erase(senderOf(reset)); });
    }
    return unanswered;
  }

  /// Sends a package that draws a reset, and ticks until the reset is back: what was sent before
  /// has been handled.
  void settle(const RawUdp& from, std::uint16_t port) {
    // No connection has a sender id of all ones.
    from.sendTo(port, session(kKeepAlive, zek::UdpServer::kNoId, 0, 1));
    Bytes package;
    ASSERT_TRUE(servers.tickUntil(
        [&] { return typeOf(package = from.receive(0)) == kReset && senderOf(package) == 0; }));
  }

  test::LogCapture log;
  test::UdpServers servers;
};

TEST_F(UdpServerGuardTest, AnOutsiderWhoGuessesIdsTakesNoConnection) {
  const auto a = servers.add(zek::UdpServer::createInstance());
  const auto b = servers.add(Accepting::create());
  const auto ab = connect(a, b);
  Recording& ba = *b->accepted[0];
  const std::uint16_t port = b->getPort();
  const RawUdp outsider;
  // Newer than anything that the peer sent.
  const std::uint32_t tick = zek::getTimeTick() + 60'000;
  // A lucky guess is no fault of the server, so the outsider makes none.
  const auto isPeer = [&](std::uint16_t sender, std::uint16_t receiver) {
    return sender == ab->getLocalId() && receiver == ba.getLocalId();
  };
  const std::uint16_t probeSender = ab->getLocalId() == 1 ? 2 : 1;
  std::size_t sent = 0;

  // First the outsider asks for every receiver id; those that draw no reset are live.
  const std::set<std::uint16_t> unanswered = silentIds(outsider, port, probeSender, tick, sent);
  // Then every sender id for each receiver id that seemed live, or else guesses at random.
  constexpr std::size_t kAttack = 2 * 0xFFFF;
  std::vector<Bytes> guesses;
  for (const std::uint16_t receiver : unanswered) {
    for (int sender = 0; sender < zek::UdpServer::kNoId && sent + guesses.size() < kAttack;
         ++sender) {
      guesses.push_back(session(kKeepAlive, sender, receiver, tick));
    }
  }
  std::minstd_rand random(29);
  while (sent + guesses.size() < kAttack) {
    const auto sender = static_cast<std::uint16_t>(random() % 0xFFFF);
    const auto receiver = static_cast<std::uint16_t>(random() % 0xFFFF);
    if (!isPeer(sender, receiver)) guesses.push_back(session(kKeepAlive, sender, receiver, tick));
  }
  flood(outsider, port, guesses);
  EXPECT_TRUE(unanswered.empty()) << unanswered.size() << " ids are told apart";

  ASSERT_EQ(ba.send("secret", 6), 6);
  EXPECT_TRUE(servers.tickUntil([&] { return ab->heard == "secret"; }, std::chrono::seconds(2)));
  bool outsiderHeard = false;
  for (Bytes package; !(package = outsider.receive(100)).empty();) {
    outsiderHeard = outsiderHeard || typeOf(package) == kData;
  }
  EXPECT_FALSE(outsiderHeard) << kAttack << " guesses took the connection";
  EXPECT_EQ(peerOf(ba).port(), a->getPort());
  EXPECT_EQ(ba.getConnectionState(), Connection::Connected);
}

TEST_F(UdpServerGuardTest, AConnectionThatWaitsForItsAnswerIsToldApartByNoOutsider) {
  test::ManualClock clock;
  const auto a = servers.add(zek::UdpServer::createInstance());
  const RawUdp peer;
  Bytes request;
  const auto ab = askRawPeer(a, peer, request);
  ASSERT_EQ(typeOf(request), kConnect);

  // An outsider asks for every receiver id while the connection waits.
  const RawUdp outsider;
  std::size_t sent = 0;
  const std::set<std::uint16_t> unanswered = silentIds(outsider, a->getPort(), 1, 1, sent);
  EXPECT_TRUE(unanswered.empty()) << unanswered.size() << " ids are told apart";

  // The peer's data that overtakes its answer is no stranger's, and the answer still comes in.
  const std::uint16_t id = senderOf(request);
  peer.sendTo(a->getPort(), session(kData, 42, id, 1, Bytes{'h', 'i'}));
  Bytes answer = session(kAnswer, 42, id, 1, Bytes(16, 0x42));
  answer.insert(answer.end(), request.begin() + 12, request.begin() + 28);
  peer.sendTo(a->getPort(), withLength(kAnswer, Bytes(answer.begin() + 4, answer.end())));
  ASSERT_TRUE(servers.tickUntil([&] { return ab->getConnectionState() == Connection::Connected; }));
  for (Bytes package; !(package = peer.receive(50)).empty();) {
    EXPECT_NE(typeOf(package), kReset) << "the peer's early data drew a reset";
  }
}

TEST_F(UdpServerGuardTest, AnOutsiderWhoAnswersFirstTakesNoConnectionThatNamedNoServer) {
  test::ManualClock clock;
  const auto a = servers.add(zek::UdpServer::createInstance());
  const RawUdp peer;
  Bytes request;
  const auto ab = askRawPeer(a, peer, request);
  ASSERT_EQ(typeOf(request), kConnect);
  // An answer for `a` names its socket id, which a stray keep-alive tells.
  const RawUdp outsider;
  outsider.sendTo(a->getPort(), session(kKeepAlive, zek::UdpServer::kNoId, 0, 1));
  Bytes reset;
  ASSERT_TRUE(servers.tickUntil([&] { return typeOf(reset = outsider.receive(0)) == kReset; }));
  Bytes uuids(16, 0x66);
  uuids.insert(uuids.end(), reset.begin() + 12, reset.begin() + 28);

  // Straight from the outsider, and in envelopes that name the peer as their originator.
  std::vector<Bytes> answers;
  std::vector<Bytes> envelopes;
  for (int id = 0; id < zek::UdpServer::kNoId; ++id) {
    answers.push_back(session(kAnswer, 7, static_cast<std::uint16_t>(id), 1, uuids));
    Bytes envelope(reset.begin() + 12, reset.begin() + 28);
    const auto host = peer.address().host().bytes;
    envelope.insert(envelope.end(), host.begin(), host.end());
    envelope.push_back(static_cast<std::uint8_t>(peer.port() >> 8));
    envelope.push_back(static_cast<std::uint8_t>(peer.port()));
    envelope.insert(envelope.end(), answers.back().begin(), answers.back().end());
    envelopes.push_back(withLength(kRelay, envelope));
  }
  flood(outsider, a->getPort(), answers);
  flood(outsider, a->getPort(), envelopes);
  EXPECT_EQ(ab->getConnectionState(), Connection::Connecting) << "an outsider's answer was taken";

  // The peer's own answer still is.
  Bytes answer = session(kAnswer, 42, senderOf(request), 1, uuids);
  peer.sendTo(a->getPort(), answer);
  ASSERT_TRUE(servers.tickUntil([&] { return ab->getConnectionState() == Connection::Connected; }));
  EXPECT_EQ(peerOf(*ab).port(), peer.port());
}

TEST_F(UdpServerGuardTest, AnOutsiderWhoRepeatsAnAnswerTakesNoConnection) {
  const auto a = servers.add(Accepting::create());
  const auto b = servers.add(zek::UdpServer::createInstance());
  const auto ba = connect(b, a);
  Recording& ab = *a->accepted[0];
  const RawUdp outsider;
  // Every server tells its socket id in the reset that a stray keep-alive draws.
  const auto socketIdOf = [&](std::uint16_t port) {
    outsider.sendTo(port, session(kKeepAlive, zek::UdpServer::kNoId, 0, 1));
    Bytes reset;
    EXPECT_TRUE(servers.tickUntil([&] { return typeOf(reset = outsider.receive(0)) == kReset; }));
    return reset.size() < 28 ? Bytes(16) : Bytes(reset.begin() + 12, reset.begin() + 28);
  };
  Bytes named = socketIdOf(a->getPort());
  const Bytes own = socketIdOf(b->getPort());
  named.insert(named.end(), own.begin(), own.end());

  // An answer in `a`'s name to every connection id of `b`, with the newest tick.
  const std::uint16_t sender = ab.getLocalId() == 1 ? 2 : 1;
  const std::uint32_t tick = zek::getTimeTick() + 60'000;
  std::vector<Bytes> answers;
  for (int id = 0; id < zek::UdpServer::kNoId; ++id) {
    answers.push_back(session(kAnswer, sender, static_cast<std::uint16_t>(id), tick, named));
  }
  flood(outsider, b->getPort(), answers);

  ASSERT_EQ(ba->send("secret", 6), 6);
  EXPECT_TRUE(servers.tickUntil([&] { return ab.heard == "secret"; }, std::chrono::seconds(2)));
  bool outsiderHeard = false;
  for (Bytes package; !(package = outsider.receive(100)).empty();) {
    outsiderHeard = outsiderHeard || typeOf(package) == kData;
  }
  EXPECT_FALSE(outsiderHeard) << "an answer from anybody moved the connection";
  EXPECT_EQ(peerOf(*ba).port(), a->getPort());
}

TEST_F(UdpServerGuardTest, AnOutsiderWhoNamesAPeerServerTakesNoneOfItsConnections) {
  const auto a = servers.add(zek::UdpServer::createInstance());
  const auto b = servers.add(Accepting::create());
  const auto ab = connect(a, b);
  Recording& ba = *b->accepted[0];
  const RawUdp outsider;
  // Every server tells its socket id in the reset that a stray keep-alive draws.
  outsider.sendTo(a->getPort(), session(kKeepAlive, zek::UdpServer::kNoId, 0, 1));
  Bytes reset;
  ASSERT_TRUE(servers.tickUntil([&] { return typeOf(reset = outsider.receive(0)) == kReset; }));
  const Bytes named(reset.begin() + 12, reset.begin() + 28);

  // The outsider asks `b` to connect in `a`'s name, with the newest tick, and answers as `a` would.
  const std::uint16_t own = ab->getLocalId() == 1 ? 2 : 1;
  const std::uint32_t tick = zek::getTimeTick() + 60'000;
  outsider.sendTo(b->getPort(), connectRequest(own, named, tick));
  Bytes answer;
  ASSERT_TRUE(servers.tickUntil([&] { return typeOf(answer = outsider.receive(0)) == kAnswer; }));
  outsider.sendTo(b->getPort(), session(kKeepAlive, own, senderOf(answer), tick + 1));
  settle(outsider, b->getPort());
  EXPECT_EQ(b->accepted.size(), 2u) << "as anybody may connect";

  EXPECT_EQ(peerOf(ba).port(), a->getPort());
  ASSERT_EQ(ba.send("secret", 6), 6);
  EXPECT_TRUE(servers.tickUntil([&] { return ab->heard == "secret"; }, std::chrono::seconds(2)));
}

TEST_F(UdpServerGuardTest, FollowsAPeerWhoseAddressChangesButMovesOnIdsAloneOnlySoOften) {
  test::ManualClock clock;
  const auto a = servers.add(zek::UdpServer::createInstance());
  const auto b = servers.add(Accepting::create());
  const auto ab = connect(a, b);
  Recording& ba = *b->accepted[0];
  const RawUdp outsider;
  const auto portOf = [](const zek::UdpServer& server) {
    test::net::SocketAddress bound;
    test::net::localAddress(server.getSocket(), bound);
    return bound.port();
  };

  for (const std::string round : {"first", "second"}) {
    SCOPED_TRACE(round);
    // As a NAT does that gives the peer another port.
    test::net::close(a->detach());
    ASSERT_TRUE(a->attach(zek::UdpServer::udpsocket(0)));
    const std::uint16_t moved = portOf(*a);
    clock.advance(3000);
    // A keep-alive alone tells `b` where `a` is now.
    ASSERT_TRUE(servers.tickUntil([&] { return peerOf(ba).port() == moved; }));

    // Somebody who knows both ids cannot move it on at once.
    outsider.sendTo(b->getPort(),
                    session(kKeepAlive, ab->getLocalId(), ba.getLocalId(), zek::getTimeTick() + 1));
    settle(outsider, b->getPort());
    EXPECT_EQ(peerOf(ba).port(), moved);
    ASSERT_EQ(ba.send(round.data(), static_cast<int>(round.size())), round.size());
    EXPECT_TRUE(
        servers.tickUntil([&] { return ab->heard.ends_with(round); }, std::chrono::seconds(2)));
  }
  EXPECT_EQ(ab->heard, "firstsecond");
}

TEST_F(UdpServerGuardTest, RefusesAConnectFloodButNotAnHonestPeer) {
  const auto a = servers.add(zek::UdpServer::createInstance());
  const auto b = servers.add(Accepting::create());
  const auto c = servers.add(Accepting::create());
  // Copies, since a constant of a library's class has no address of its own in a Windows program.
  constexpr std::size_t kPerSource = zek::UdpServer::kUnheardPerSource;
  constexpr std::size_t kLimit = zek::UdpServer::kUnheardLimit;
  const Bytes requester(16, 0x29);
  const auto isFloodWarning = [](const std::string& line) {
    return line.starts_with("Connect requests are ");
  };

  // Requests from one sender, with every connection id there is.
  const RawUdp flooder;
  std::vector<Bytes> requests;
  for (int id = 0; id < zek::UdpServer::kNoId; ++id)
    requests.push_back(connectRequest(id, requester));
  flood(flooder, b->getPort(), requests);
  EXPECT_EQ(b->accepted.size(), kPerSource);
  const auto ab = connect(a, b);
  ASSERT_EQ(b->accepted.size(), kPerSource + 1) << "the honest peer is in";
  ab->send("x", 1);
  ASSERT_TRUE(servers.tickUntil([&] { return b->accepted.back()->heard == "x"; }));
  EXPECT_EQ(std::ranges::count_if(log.warnings(), isFloodWarning), 1);

  // Requests from many senders, or in many names, fill what the server keeps for all: beyond that
  // the oldest of them give way, so that an honest peer still gets in.
  std::vector<std::unique_ptr<RawUdp>> flooders;
  for (std::size_t i = 0; i <= kLimit / kPerSource; ++i) {
    flooders.push_back(std::make_unique<RawUdp>());
    std::vector<Bytes> own;
    for (std::uint16_t id = 0; id <= kPerSource; ++id) {
      own.push_back(connectRequest(id, Bytes(16, static_cast<std::uint8_t>(0x30 + i))));
    }
    flood(*flooders.back(), b->getPort(), own);
  }
  const auto waiting = [&] {
    return std::ranges::count_if(b->accepted, [](const zek::Handle<Recording>& connection) {
      return connection->getConnectionState() == Connection::Connected;
    });
  };
  EXPECT_EQ(waiting(), static_cast<std::ptrdiff_t>(kLimit + 1));
  EXPECT_EQ(b->accepted[0]->getConnectionState(), Connection::Aborted) << "the oldest gave way";
  const auto late = connect(a, b);
  ASSERT_EQ(b->accepted.back()->getConnectionState(), Connection::Connected);
  late->send("y", 1);
  ASSERT_TRUE(servers.tickUntil([&] { return b->accepted.back()->heard == "y"; }))
      << "the honest peer is in after the flood too";
  EXPECT_EQ(std::ranges::count_if(log.warnings(), isFloodWarning), 2);
  connect(a, c);
  EXPECT_EQ(c->accepted.size(), 1u) << "ids are left for connections of other servers";
}

TEST_F(UdpServerGuardTest, SendsAnUnheardAddressNoMoreThanThreeTimesWhatCameFromIt) {
  test::ManualClock clock;
  const auto server = servers.add(Accepting::create());
  const std::uint16_t port = server->getPort();
  // Three peer servers that the server reaches directly, and that have answered it.
  std::vector<std::unique_ptr<RawUdp>> peers;
  for (std::uint8_t i = 1; i <= 3; ++i) {
    peers.push_back(std::make_unique<RawUdp>());
    peers.back()->sendTo(port, connectRequest(i, Bytes(16, i)));
    Bytes answer;
    ASSERT_TRUE(servers.tickUntil([&] { return !(answer = peers.back()->receive(0)).empty(); }));
    peers.back()->sendTo(port, session(kKeepAlive, i, senderOf(answer), zek::getTimeTick()));
  }
  settle(*peers.back(), port);

  // One envelope addressed to the server names a victim as the one whose request it carries.
  const RawUdp attacker;
  const RawUdp victim;
  Bytes envelope = uuidBytes(server->getSocketId());
  const auto victimHost = victim.address().host().bytes;
  envelope.insert(envelope.end(), victimHost.begin(), victimHost.end());
  envelope.push_back(static_cast<std::uint8_t>(victim.port() >> 8));
  envelope.push_back(static_cast<std::uint8_t>(victim.port()));
  const Bytes request = connectRequest(77, Bytes(16, 0xEE));
  envelope.insert(envelope.end(), request.begin(), request.end());
  envelope = withLength(kRelay, envelope);
  attacker.sendTo(port, envelope);

  std::size_t toVictim = 0;
  std::size_t relayed = 0;
  for (int step = 0; step < 70; ++step) {
    servers.tick();
    for (Bytes package; !(package = victim.receive(0)).empty();) toVictim += package.size();
    for (const auto& peer : peers) {
      for (Bytes package; !(package = peer->receive(0)).empty();) {
        if (typeOf(package) == kRelay) relayed += package.size();
      }
    }
    clock.advance(100);
  }
  EXPECT_GT(toVictim, 0u) << "the answer goes out";
  EXPECT_LE(toVictim + relayed, 3 * envelope.size())
      << toVictim << " bytes to the victim and " << relayed << " to peers, from "
      << envelope.size();
}

}  // namespace
