#include <gtest/gtest.h>

#include <optional>
#include <type_traits>

#include "../Streams.h"
#include "core_support/LogCapture.h"
#include "core_support/ManualSystem.h"
#include "support/Peer.h"
#include "support/Sockets.h"
#include "support/Wait.h"
#include "zek/core/StringHelper.h"
#include "zek/core/Varint.h"
#include "zek/net/NetMessages.h"
#include "zek/net/NetXtcpConnection.h"
#include "zek/net/XtcpServer.h"
#include "zek/net/XtcpStream.h"

namespace {

using test::Bytes;
using test::fromHex;
using zek::XtcpConnection;

const std::string kPeerId = "11111111 22222222 33333333 44444444";
const std::string kHello = "C464BBCE";
const std::string kImHere = "C0EFFDDE";
const Bytes kBye = fromHex("3D9B59F6");
const Bytes kAbort = fromHex("87794BC8");

Bytes data(int ack, int sequence, std::string_view text = {}) {
  Bytes body = fromHex("6CA779C6");
  body.push_back(static_cast<std::uint8_t>(ack));
  body.push_back(static_cast<std::uint8_t>(sequence));
  for (std::uint8_t byte : test::streamed(zek::Varint(static_cast<int>(text.size())))) {
    body.push_back(byte);
  }
  body.insert(body.end(), text.begin(), text.end());
  return body;
}

/// A session whose other end is the test, packet by packet. Time passes only in `pass`.
class XtcpTest : public testing::Test {
 protected:
  void pass(unsigned int ms) {
    system->onTick(ms);
    wire->onTick(0);
  }

  bool passUntil(const std::function<bool()>& done) {
    return test::waitUntil([&] {
      pass(0);
      return done();
    });
  }

  bool reaches(XtcpConnection::ConnectionState state) {
    return passUntil([&] { return session->getConnectionState() == state; });
  }

  void takeWire(platform::net::UniqueSocket socket) {
    wire->close();
    ASSERT_TRUE(wire->attach(socket.release()));
    reader.detach();
    reader.attach(wire);
  }

  void say(const Bytes& body) {
    const Bytes length = test::streamed(static_cast<std::int32_t>(body.size()));
    wire->write(length.data(), static_cast<int>(length.size()));
    wire->write(body.data(), static_cast<int>(body.size()));
  }

  /// The next packet; empty when the connection ends first.
  Bytes hear() {
    zek::InputStream packet;
    passUntil([&] {
      return !reader.read(packet) || !packet.isNull() ||
             wire->getConnectionState() > zek::TcpConnection::Connected;
    });
    Bytes body(std::max(packet.available(), 0));
    packet.read(body.data(), static_cast<int>(body.size()));
    return body;
  }

  void write(std::string_view text) { session->write(text.data(), static_cast<int>(text.size())); }

  std::string read(std::size_t size) {
    std::string text;
    passUntil([&] {
      for (char byte; text.size() < size && session->read(&byte, 1) == 1;) text += byte;
      return text.size() == size;
    });
    return text;
  }

  /// Closing a socket with unread bytes resets the connection.
  void resetWireAfterWriting(std::string_view text) {
    log.clear();
    write(text);
    ASSERT_TRUE(passUntil([&] { return wire->isReadable(); }));
    wire->close();
    // Under Wine a reset can read as an orderly close, which is a lost connection all the same.
    ASSERT_TRUE(passUntil([&] {
      return log.contains("Xtcp connection is blocking! (127.0.0.1:") ||
             log.contains("Xtcp connection was closed without a goodbye! (127.0.0.1:");
    }));
  }

  test::LogCapture log;
  test::ManualSystem<> system;
  zek::Handle<zek::XtcpStream> session = zek::XtcpStream::createInstance();
  zek::Handle<zek::TcpStream> wire = zek::TcpStream::createInstance();
  zek::PacketReader reader;
};

class XtcpClientTest : public XtcpTest {
 protected:
  void SetUp() override {
    listener->listen();
    ASSERT_TRUE(session->start(system));
    open();
  }

  void open() {
    ASSERT_TRUE(session->connect(L"127.0.0.1", listener->port()));
    takeWire(listener->accept());
    const Bytes hello = hear();
    ASSERT_EQ(hello.size(), 20u);
    ASSERT_EQ(Bytes(hello.begin(), hello.begin() + 4), fromHex(kHello));
    ownId = test::toHex(&hello[4], 16);
    EXPECT_EQ(session->write("x", 1), -1);
    say(fromHex(kHello + kPeerId));
    ASSERT_TRUE(reaches(XtcpConnection::Connected));
  }

  std::optional<test::LoopbackPort> listener{std::in_place};
  std::string ownId;
};

TEST_F(XtcpClientTest, MakesSessionIdsThatCannotBeGuessedFromTheLastOne) {
  // Whoever knows a session's id may take it over with a new connection.
  std::vector<Bytes> ids{fromHex(ownId)};
  for (int i = 0; i < 3; ++i) {
    session->stop();
    session = zek::XtcpStream::createInstance();
    ASSERT_TRUE(session->start(system));
    open();
    ids.push_back(fromHex(ownId));
  }
  // The fields as they lie in memory: time, time, version and time, clock sequence, node. A
  // two-byte field of random ids matches by chance once in 65,536, so most bytes are asked to
  // differ instead.
  const auto field = [](const Bytes& id, int at, int size) {
    return Bytes(id.begin() + at, id.begin() + at + size);
  };
  for (std::size_t i = 1; i < ids.size(); ++i) {
    SCOPED_TRACE(i);
    EXPECT_NE(field(ids[i], 0, 4), field(ids[i - 1], 0, 4));
    EXPECT_NE(field(ids[i], 10, 6), field(ids[i - 1], 10, 6));
    int differing = 0;
    for (std::size_t at = 0; at < ids[i].size(); ++at) differing += ids[i][at] != ids[i - 1][at];
    EXPECT_GE(differing, 12);
  }
}

TEST_F(XtcpClientTest, KeepsAWindowOf64MessagesAcrossTheWrap) {
  const std::string block(4096, 'b');
  for (int i = 0; i < 300; ++i) write(block);
  write("!");
  int heard = 0;
  int said = 0;
  for (const int ack : {0, 1, 65, 129, 190, 236}) {
    // The acknowledgement rides on data, so later messages tell when they were sent.
    if (ack > 0) say(data(ack, said++, "-"));
    for (; heard < ack + 64; ++heard) ASSERT_EQ(hear(), data(said, heard, block)) << heard;
  }
  say(data(258, said));
  EXPECT_EQ(hear(), data(said, 300, "!"));
}

TEST_F(XtcpClientTest, AcknowledgesAfter64MessagesOr5Seconds) {
  for (int round = 1; round <= 5; ++round) {
    for (int i = 64; i > 0; --i) say(data(0, round * 64 - i, "m"));
    ASSERT_EQ(hear(), data(round * 64, 0));
  }
  say(data(0, 64, "a"));
  read(5 * 64 + 1);
  pass(4999);
  say(data(0, 65, "b"));
  EXPECT_EQ(read(1), "b");
  pass(1);
  EXPECT_EQ(hear(), data(66, 0));

  pass(60'000);
  session->close();
  EXPECT_EQ(hear(), kBye) << "there was nothing more to acknowledge";
}

TEST_F(XtcpClientTest, ClosingSendsTheRestUnsplit) {
  const std::string rest = test::noise(10'000);
  write(rest);
  session->close();
  EXPECT_EQ(hear(), data(0, 0, rest));
  EXPECT_EQ(hear(), kBye);
  EXPECT_EQ(hear(), Bytes());
  EXPECT_EQ(session->getConnectionState(), XtcpConnection::Idle);
}

TEST_F(XtcpClientTest, WhatCameBeforeTheGoodbyeCanStillBeRead) {
  for (int round = 0; round < 2; ++round) {
    say(data(0, 0, "last"));
    say(kBye);
    ASSERT_TRUE(reaches(XtcpConnection::Closed));
    char text[8] = {};
    EXPECT_EQ(session->read(text, sizeof text), 4);
    EXPECT_STREQ(text, "last");
    EXPECT_EQ(session->read(text, sizeof text), -1);
    open();
  }
}

TEST_F(XtcpClientTest, AnOrderlyCloseWithoutAGoodbyeIsALostConnection) {
  // Everything sent has been read each time, so each close is an orderly one.
  const auto hangUp = [&] {
    log.clear();
    wire->close();
    return passUntil([&] {
      return log.contains("Xtcp connection was closed without a goodbye! (127.0.0.1:") ||
             session->getConnectionState() != XtcpConnection::Connected;
    });
  };
  say(data(0, 0, "kept"));
  ASSERT_EQ(read(4), "kept");
  write("owed");
  ASSERT_EQ(hear(), data(1, 0, "owed"));
  ASSERT_TRUE(hangUp());
  takeWire(listener->accept());
  ASSERT_EQ(hear(), fromHex(kImHere + ownId + "01"));
  say(fromHex(kImHere + kPeerId + "00"));
  EXPECT_EQ(hear(), data(1, 0, "owed"));

  // Connections that come up and close again before the session is restored on them are given
  // a minute in all.
  for (const unsigned int ms : {30'000, 29'999}) {
    ASSERT_TRUE(hangUp());
    takeWire(listener->accept());
    ASSERT_EQ(hear(), fromHex(kImHere + ownId + "01"));
    pass(ms);
    ASSERT_EQ(session->getConnectionState(), XtcpConnection::Connected);
  }
  pass(1);
  EXPECT_EQ(session->getConnectionState(), XtcpConnection::Aborted);
}

TEST_F(XtcpClientTest, AMessageOutOfPlaceAborts) {
  say(fromHex(kHello + kPeerId));
  ASSERT_TRUE(reaches(XtcpConnection::Aborted));
  EXPECT_EQ(log.errors().at(0),
            "Xtcp connection was aborted! (127.0.0.1:" + std::to_string(listener->port()) + ")");
}

using XtcpRestoreTest = XtcpClientTest;

TEST_F(XtcpRestoreTest, ResendsWhatThePeerLacksAndHoldsItsAcknowledgementUntilThen) {
  write("one");
  ASSERT_EQ(hear(), data(0, 0, "one"));
  resetWireAfterWriting("two");
  takeWire(listener->accept());
  ASSERT_EQ(hear(), fromHex(kImHere + ownId + "00"));
  say(fromHex(kImHere + kPeerId + "01"));
  ASSERT_EQ(hear(), data(0, 1, "two"));

  write("three");
  ASSERT_TRUE(passUntil([&] { return wire->isReadable(); }));
  say(data(3, 0, "owed"));
  ASSERT_EQ(read(4), "owed");
  resetWireAfterWriting("");
  pass(5000);
  takeWire(listener->accept());
  ASSERT_EQ(hear(), fromHex(kImHere + ownId + "01"));
  say(fromHex(kImHere + kPeerId + "03"));
  EXPECT_EQ(hear(), data(1, 3));
  session->close();
  EXPECT_EQ(hear(), kBye);
}

TEST_F(XtcpRestoreTest, ARefusalOrAStrangerAbortsAndLeavesNothingToTheNextSession) {
  for (const Bytes& answer : {kAbort, fromHex(kImHere + ownId + "00")}) {
    resetWireAfterWriting("stale");
    takeWire(listener->accept());
    hear();
    say(answer);
    ASSERT_TRUE(reaches(XtcpConnection::Aborted));
    open();
  }
  resetWireAfterWriting("fresh");
  takeWire(listener->accept());
  hear();
  say(fromHex(kImHere + kPeerId + "00"));
  EXPECT_EQ(hear(), data(0, 0, "fresh"));
}

TEST_F(XtcpRestoreTest, GivesUpOnThe16thFailure) {
  listener.reset();
  resetWireAfterWriting("lost");
  // An attempt takes one pass to use up its time and one to notice.
  for (int i = 1; i < 16 * 2; ++i) pass(5000);
  EXPECT_EQ(session->getConnectionState(), XtcpConnection::Connected);
  pass(5000);
  EXPECT_EQ(session->getConnectionState(), XtcpConnection::Aborted);
}

class XtcpServerTest : public XtcpTest {
 protected:
  struct Server : zek::XtcpServer {
    void onAccept() override {
      if (taker && accept(taker)) taker->start(getSystem());
    }
    XtcpConnection* taker = nullptr;
  };

  void SetUp() override {
    ASSERT_TRUE(server->listen(0, 10));
    ASSERT_TRUE(server->start(system));
    takeWire(test::connectTo(server->getPort()));
  }

  zek::Handle<Server> server = new Server;
};

TEST_F(XtcpServerTest, WaitsAMinuteForItsClientToComeBack) {
  server->taker = session;
  say(fromHex(kHello + kPeerId));
  ASSERT_EQ(hear().size(), 20u);
  resetWireAfterWriting("kept");
  pass(59'999);

  takeWire(test::connectTo(server->getPort()));
  say(fromHex(kImHere + kPeerId + "01"));
  ASSERT_EQ(hear().size(), 21u);
  EXPECT_EQ(hear(), data(0, 0, "kept")) << "whatever the client acknowledged";

  resetWireAfterWriting("lost");
  pass(59'999);
  EXPECT_EQ(session->getConnectionState(), XtcpConnection::Connected);
  pass(1);
  EXPECT_EQ(session->getConnectionState(), XtcpConnection::Aborted);
}

TEST_F(XtcpServerTest, DropsASilentClientAtThe17thSweep) {
  // Clients are accepted in order, so the answer to a later one shows that the first is in.
  const auto silent = zek::TcpStream::createInstance();
  silent->attach(wire->detach());
  takeWire(test::connectTo(server->getPort()));
  say(fromHex(kImHere + kPeerId + "00"));
  ASSERT_EQ(hear(), kAbort);

  for (int sweep = 0; sweep < 16; ++sweep) pass(1000);
  EXPECT_FALSE(silent->isReadable());
  pass(1000);
  EXPECT_TRUE(silent->waitReadable(60'000));
}

TEST_F(XtcpServerTest, HangsUpOnClientsThatNobodyTakesAlsoOnceStopped) {
  const auto twin = zek::TcpStream::createInstance();
  const Bytes hello = fromHex("14000000" + kHello + kPeerId);
  twin->attach(test::connectTo(server->getPort()).release());
  twin->write(hello.data(), static_cast<int>(hello.size()));
  twin->onTick(0);
  say(fromHex(kHello + kPeerId));
  wire->onTick(0);
  EXPECT_EQ(hear(), Bytes());
  EXPECT_TRUE(passUntil([&] { return twin->isReadable(); }));

  server->stop();
  takeWire(test::connectTo(server->getPort()));
  EXPECT_TRUE(passUntil([&] { return wire->isReadable(); }));
}

/// A session that carries messages, whose handler closes it, twice, from inside one of its events.
class NetXtcpCloseTest : public XtcpTest {
 protected:
  using Diary = std::vector<std::string>;

  /// Starts a session; `connected` has the peer answer its hello.
  void begin(const char* closeIn, bool connected = true) {
    closeIn_ = closeIn;
    diary.clear();
    connection = zek::NetXtcpConnection::createInstance();
    session = connection;
    zek::EventDispenser& events = connection->getEventDispenser();
    events.addEventHandler(this, &NetXtcpCloseTest::note<zek::Evt_NetXtcpConnectOk>);
    events.addEventHandler(this, &NetXtcpCloseTest::note<zek::Evt_NetXtcpConnectFail>);
    events.addEventHandler(this, &NetXtcpCloseTest::note<zek::Evt_NetXtcpClosed>);
    events.addEventHandler(this, &NetXtcpCloseTest::note<zek::Evt_NetXtcpAbort>);
    events.addEventHandler(this, &NetXtcpCloseTest::note<zek::Evt_NetXtcpError>);
    events.addEventHandler(this, &NetXtcpCloseTest::note<zek::Evt_NetXtcpReceive>);
    ASSERT_TRUE(connection->start(system));
    if (!connected) {
      ASSERT_TRUE(connection->connect(L"127.0.0.1", refusing.port()));
      return;
    }
    ASSERT_TRUE(connection->connect(L"127.0.0.1", listener.port()));
    takeWire(listener.accept());
    ASSERT_EQ(hear().size(), 20u);
    say(fromHex(kHello + kPeerId));
  }

  template <class E>
  void note(const E* event) {
    diary.emplace_back(zek::StringHelper::wideToUtf8(E::getClassName_()).getBuffer());
    if (diary.back() != closeIn_) return;
    event->connection->close();
    event->connection->close();
  }

  /// One message, as a packet in the session's byte stream.
  static std::string packetOf(const zek::Message& message) {
    const auto memory = zek::MemoryStream::createInstance();
    zek::OutputStream stream(memory);
    stream << std::uint32_t{message.getClassId()};
    message.exportTo(stream);
    std::string body(memory->available(), '\0');
    memory->read(body.data(), static_cast<int>(body.size()));
    const Bytes length = test::streamed(static_cast<std::int32_t>(body.size()));
    return std::string(length.begin(), length.end()) + body;
  }

  void SetUp() override { listener.listen(); }

  test::LoopbackPort listener;
  test::LoopbackPort refusing;
  zek::Handle<zek::NetXtcpConnection> connection;
  Diary diary;

 private:
  std::string closeIn_;
};

TEST_F(NetXtcpCloseTest, MayBeClosedFromInsideEachOfItsEvents) {
  const std::string message = packetOf(*zek::NetShutdown::createInstance());
  const struct {
    const char* event;
    Bytes saying;
    Diary diary;
    /// Whether the session still says goodbye; to a peer's goodbye it always answers with one.
    bool saysBye;
  } cases[] = {
      {"Evt_NetXtcpConnectOk", {}, {"Evt_NetXtcpConnectOk"}, true},
      {"Evt_NetXtcpReceive",
       data(0, 0, message + message),
       {"Evt_NetXtcpConnectOk", "Evt_NetXtcpReceive"},
       true},
      {"Evt_NetXtcpError",
       data(0, 0, "\xFF\xFF\xFF\xFF"),
       {"Evt_NetXtcpConnectOk", "Evt_NetXtcpError"},
       true},
      {"Evt_NetXtcpClosed", kBye, {"Evt_NetXtcpConnectOk", "Evt_NetXtcpClosed"}, true},
      {"Evt_NetXtcpAbort", kAbort, {"Evt_NetXtcpConnectOk", "Evt_NetXtcpAbort"}, false},
      {"Evt_NetXtcpConnectFail", {}, {"Evt_NetXtcpConnectFail"}, false},
  };
  for (const auto& each : cases) {
    SCOPED_TRACE(each.event);
    const bool connects = each.diary.front() == "Evt_NetXtcpConnectOk";
    begin(each.event, connects);
    if (connects) {
      ASSERT_TRUE(passUntil([&] { return !diary.empty(); }));
      if (!each.saying.empty()) say(each.saying);
    }
    // A refused connect is given up on after a while of ticks.
    ASSERT_TRUE(test::waitUntil([&] {
      pass(connects ? 0 : 100);
      return diary.size() == each.diary.size();
    }));
    EXPECT_TRUE(connection->isInvalid());
    EXPECT_FALSE(connection->NetConnection::send(zek::NetShutdown::createInstance()));
    if (connects) {
      EXPECT_EQ(hear(), each.saysBye ? kBye : Bytes());
      EXPECT_EQ(hear(), Bytes()) << "and then the connection ends";
    }
    for (int i = 0; i < 10; ++i) pass(1000);
    EXPECT_EQ(diary, each.diary) << "nothing more is told";
    connection->close();
    connection->stop();
  }
}

TEST_F(NetXtcpCloseTest, MayBeClosedWhenOnlyItHoldsItself) {
  connection = zek::NetXtcpConnection::createInstance();
  zek::NetXtcpConnection* const alone = connection;
  ASSERT_TRUE(alone->connect(L"127.0.0.1", listener.port()));
  const int references = alone->getReferenceCount();
  connection = nullptr;
  ASSERT_EQ(alone->getReferenceCount(), references - 1);
  alone->close();
}

/// Whether `T` has a `getPeerName` that names the peer in a text, as a member without `const`.
template <class T>
concept NamesItsPeerWithoutConst = requires {
  static_cast<zek::WideString (T::*)()>(&T::getPeerName);
};

TEST(XtcpConnection, HasTheSignaturesThatHostsLinkAgainst) {
  using State = XtcpConnection::ConnectionState;
  EXPECT_TRUE(
      (std::is_same_v<decltype(&XtcpConnection::getConnectionState), State (XtcpConnection::*)()>));
  EXPECT_TRUE(NamesItsPeerWithoutConst<XtcpConnection>);
  EXPECT_TRUE(
      (std::is_same_v<decltype(&XtcpConnection::isInvalid), bool (XtcpConnection::*)() const>));
}

}  // namespace
