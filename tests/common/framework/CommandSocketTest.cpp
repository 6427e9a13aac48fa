#include <gmock/gmock.h>

#include <atomic>
#include <functional>
#include <stdexcept>
#include <thread>
#include <utility>
#include <vector>

#include "EchoEnds.h"
#include "core_support/LogCapture.h"
#include "core_support/ManualClock.h"
#include "platform/Environment.h"
#include "platform/Process.h"
#include "platform/Text.h"
#include "support/Hex.h"
#include "support/Memory.h"
#include "support/Peer.h"
#include "support/Sockets.h"
#include "support/Wait.h"
#include "zek/common/framework/UdpCommandSocket.h"
#include "zek/common/framework/WireDefinitions.h"
#include "zek/net/StreamScrambler.h"

namespace {

using testing::ElementsAre;
using testing::HasSubstr;

/// Sets a setting for as long as it lives.
struct Setting {
  Setting(const char* name, const std::string& text) : name(name) {
    platform::setEnvironment(name, text);
  }
  ~Setting() { platform::setEnvironment(name, std::nullopt); }

  const char* name;
};

class CommandServer : public testing::Test {
 protected:
  void TearDown() override { server_->close(); }

  bool serveUntil(auto done) {
    return test::waitUntil([&] {
      server_->onTick(0);
      return done();
    });
  }

  bool serveUntilClientsAre(int count) {
    return serveUntil([&] { return server_->GetClientCount() == count; });
  }

  void play(const char* scenario) {
    auto peer =
        test::Peer::python("command_client.py", {scenario, std::to_string(server_->port())});
    ASSERT_TRUE(serveUntil([&] { return peer.hasEnded(); }));
    EXPECT_EQ(peer.wait(), 0);
    EXPECT_TRUE(serveUntilClientsAre(0));
  }

  zek::Handle<test::EchoClient> connectClient() {
    const int before = server_->GetClientCount();
    zek::Handle<test::EchoClient> client = new test::EchoClient;
    EXPECT_TRUE(client->connect(L"127.0.0.1", server_->port(), true));
    EXPECT_TRUE(serveUntilClientsAre(before + 1));
    return client;
  }

  bool awaitReply(test::EchoClient* client) {
    return serveUntil([&] {
      client->onTick(0);
      return !client->replies.empty();
    });
  }

  /// Sends the guest's replies numbered `first` to `last`, and serves until they have gone.
  bool sendReplies(test::EchoServer::Guest* guest, std::uint32_t first, std::uint32_t last) {
    for (std::uint32_t number = first; number <= last; ++number) {
      CCmdServerEchoReply reply;
      reply.m_Data = number;
      if (!reply.Send(guest)) return false;
    }
    return serveUntil([&] { return !guest->hasOutputWaiting(); });
  }

  test::LogCapture log_;
  const zek::Handle<test::EchoServer> server_ = new test::EchoServer;
};

TEST_F(CommandServer, KeepsALargePackageAndManyEchoesInOrderForAStalledReader) {
  play("flood");
}

TEST_F(CommandServer, JoinsPacketsFromSmallFragments) {
  play("trickle");
}

TEST_F(CommandServer, TakesPacketsWholeInAFrameAndSpreadOverSeveral) {
  play("cuts");
}

TEST_F(CommandServer, ClosesOnlyTheClientWhoseFrameIsDamaged) {
  play("damage");
  EXPECT_TRUE(log_.contains("Data CRC Error!"));
}

TEST_F(CommandServer, AnswersFifteenHundredClientsAndForgetsThem) {
  // Wine polls so slowly that this many would take minutes.
  const std::ptrdiff_t descriptors = test::openDescriptorCount();
  std::vector<zek::Handle<test::EchoClient>> clients(test::onWindows() ? 100 : 1500);
  for (std::uint32_t i = 0; i < clients.size(); ++i) {
    clients[i] = new test::EchoClient;
    ASSERT_TRUE(clients[i]->connect(L"127.0.0.1", server_->port(), true));
    ASSERT_TRUE(clients[i]->sendEcho(i));
    if (i % 50 == 49) {
      ASSERT_TRUE(serveUntilClientsAre(static_cast<int>(i) + 1));
    }
  }
  ASSERT_TRUE(serveUntil([&] {
    for (const auto& client : clients) client->onTick(0);
    return std::ranges::none_of(clients, [](const auto& each) { return each->replies.empty(); });
  }));
  for (std::uint32_t i = 0; i < clients.size(); ++i)
    EXPECT_THAT(clients[i]->replies, ElementsAre(i));

  clients.clear();
  EXPECT_TRUE(serveUntilClientsAre(0));
  EXPECT_EQ(test::openDescriptorCount(), descriptors);
}

TEST_F(CommandServer, TicksEveryTickTheClientsWhoseClassTicksItselfAmongManySilentOnes) {
  std::vector<platform::net::UniqueSocket> peers, timedPeers;
  std::vector<zek::Handle<test::EchoServer::TimedGuest>> timed;
  const auto connectTimed = [&] {
    server_->nextIsTimed = true;
    timedPeers.push_back(test::connectTo(server_->port()));
    ASSERT_TRUE(serveUntil([&] { return !server_->nextIsTimed; }));
    timed.push_back(server_->newestTimed);
  };
  const auto tickFrom = [&](unsigned int first, unsigned int count) {
    std::vector<unsigned int> times;
    for (unsigned int ms = first; ms < first + count; ++ms) {
      server_->onTick(ms);
      times.push_back(ms);
    }
    return times;
  };

  // Wine polls so slowly that this many would take minutes.
  const int silent = test::onWindows() ? 100 : 5000;
  for (int i = 0; i < silent; ++i) {
    if (i == silent / 2) connectTimed();
    peers.push_back(test::connectTo(server_->port()));
    // The queue of connections waiting to be accepted is short.
    if (i % 50 == 49) {
      ASSERT_TRUE(serveUntilClientsAre(static_cast<int>(peers.size() + timedPeers.size())));
    }
  }
  timed[0]->ticks.clear();
  const std::vector<unsigned int> times = tickFrom(1, 100);
  EXPECT_EQ(timed[0]->ticks, times);

  // A second one while the first leaves: both are ticked until the first has gone.
  connectTimed();
  timedPeers[0].reset();
  ASSERT_TRUE(serveUntil([&] { return timed[0]->isInvalid(); }));
  EXPECT_EQ(server_->GetClientCount(), silent + 1);
  timed[0]->ticks.clear();
  timed[1]->ticks.clear();
  const std::vector<unsigned int> laterTimes = tickFrom(101, 50);
  EXPECT_EQ(timed[1]->ticks, laterTimes);
  EXPECT_TRUE(timed[0]->ticks.empty());
}

TEST_F(CommandServer, SendsToAndDropsQuietClientsWhenTheServerActsOnThemBetweenTicks) {
  const auto sender = connectClient();
  test::EchoServer::Guest* const sendersGuest = server_->newest;
  const auto listener = connectClient();
  test::EchoServer::Guest* const listenersGuest = server_->newest;
  for (int i = 0; i < 10; ++i) server_->onTick(0);

  // Neither socket has anything to say: only the server's own calls can wake them.
  CCmdServerEchoReply reply;
  reply.m_Data = 7;
  ASSERT_TRUE(reply.Send(listenersGuest));
  EXPECT_TRUE(awaitReply(listener));
  EXPECT_THAT(listener->replies, ElementsAre(7u));

  sendersGuest->close();
  EXPECT_TRUE(serveUntilClientsAre(1));
  EXPECT_TRUE(test::waitUntil([&] {
    sender->onTick(0);
    return sender->getConnectionState() != sender->Connected;
  }));
}

TEST_F(CommandServer, ClosesClientsThatAnnounceHugePacketsAndGivesTheirMemoryBack) {
  // A first client makes what the server keeps for all.
  const auto first = connectClient();
  ASSERT_TRUE(first->sendEcho(1));
  ASSERT_TRUE(awaitReply(first));
  first->close();
  ASSERT_TRUE(serveUntilClientsAre(0));
  const std::uint64_t memory = platform::workingSetBytes();
  const std::uintmax_t disk = test::openFileBytes();

  play("hog");
  EXPECT_LE(platform::workingSetBytes(), memory + memory / 10);
  EXPECT_LE(test::openFileBytes(), disk + disk / 10);
  EXPECT_EQ(log_.warnings(),
            test::LogCapture::Lines(10,
                                    "Refused a packet of 2147483632 bytes, over the limit of "
                                    "10551296"));
}

/// The bytes of a packet that carries an echo, made apart from the library's own writing.
std::string echoPacket(std::uint32_t number, const zek::WideString& account) {
  CCmdServerEcho echo;
  echo.m_Data = number;
  echo.SetAccountName(account);
  CCmdPackager package;
  EXPECT_TRUE(echo.Write(&package));
  const auto size = static_cast<std::uint32_t>(package.GetDataSize());
  std::string body(6, '\0');
  platform::storeLittle<std::uint16_t>(reinterpret_cast<std::uint8_t*>(body.data()),
                                       CCmdServerEcho::kCommandId);
  platform::storeLittle<std::uint32_t>(reinterpret_cast<std::uint8_t*>(body.data()) + 2, size << 2);
  body.append(reinterpret_cast<const char*>(package.GetBuffer()), size);
  std::string packet(4, '\0');
  platform::storeLittle<std::int32_t>(reinterpret_cast<std::uint8_t*>(packet.data()),
                                      static_cast<std::int32_t>(body.size()));
  return packet + body;
}

/// A server that takes echoes without answering, so that only bytes arriving wake its clients.
class SilentServer : public CFrameworkServerSocket {
 public:
  SilentServer() : CFrameworkServerSocket(L"127.0.0.1", 0) {
    const auto keep = [](CCommandSocket* socket, CCmdHead* echo, platform::UserWord self,
                         platform::UserWord) {
      auto* const server = reinterpret_cast<SilentServer*>(self);
      server->numbers.push_back(static_cast<CCmdServerEcho*>(echo)->m_Data);
      if (server->onEcho) server->onEcho(socket, server->numbers.back());
    };
    analyser_.Install(CCmdServerEcho::kCommandId, CCmdServerEcho::CCmdServerEcho_ProcessSocket,
                      keep, reinterpret_cast<platform::UserWord>(this), 0);
    EXPECT_TRUE(listen(0, 100));
  }

  std::uint16_t port() const {
    zek::SocketAddress address;
    platform::net::localAddress(getSocket(), address);
    return address.port();
  }

  std::vector<std::uint32_t> numbers;
  /// Called after each echo is kept.
  std::function<void(CCommandSocket*, std::uint32_t)> onEcho;

 private:
  void onAccept() override {
    accept(zek::Handle<test::EchoServer::Guest>(new test::EchoServer::Guest(&analyser_)));
  }

  CCmdAnalyserSocket analyser_;
};

TEST(CommandServerReading, TakesEveryPacketOfFramesThatArriveTogether) {
  // A frame each, small and larger by turns, all sent before the server looks: one of its reads
  // takes several, and nothing more arrives to wake it for those that it holds. The clock stands
  // still, so that no time-out wakes it either.
  const test::ManualClock clock;
  const zek::Handle<SilentServer> server = new SilentServer;
  const zek::Handle<test::EchoClient> client = new test::EchoClient;
  ASSERT_TRUE(client->connect(L"127.0.0.1", server->port(), true));
  ASSERT_TRUE(test::waitUntil([&] {
    server->onTick(0);
    return server->GetClientCount() == 1;
  }));
  const zek::WideString longName(std::wstring(300, L'n').c_str());
  for (std::uint32_t number = 1; number <= 6; ++number) {
    CCmdServerEcho echo;
    echo.m_Data = number;
    if (number % 3 == 2) echo.SetAccountName(longName);
    ASSERT_TRUE(echo.Send(client));
    client->onTick(0);
  }
  EXPECT_TRUE(test::waitUntil([&] {
    server->onTick(0);
    return server->numbers.size() == 6;
  }));
  EXPECT_THAT(server->numbers, ElementsAre(1, 2, 3, 4, 5, 6));
  server->close();
}

/// A client connected to `server`, which is ticked until it has taken the client.
zek::Handle<test::EchoClient> connectedClient(SilentServer& server) {
  const zek::Handle<test::EchoClient> client = new test::EchoClient;
  EXPECT_TRUE(client->connect(L"127.0.0.1", server.port(), true));
  EXPECT_TRUE(test::waitUntil([&] {
    server.onTick(0);
    return server.GetClientCount() == 1;
  }));
  return client;
}

/// Ticks `server` until it has kept `total` echoes, giving how many it had kept after each tick
/// from the first that kept any.
std::vector<std::size_t> ticksUntilAllKept(SilentServer& server, std::size_t total) {
  std::vector<std::size_t> counts;
  EXPECT_TRUE(test::waitUntil([&] {
    server.onTick(0);
    if (!server.numbers.empty()) counts.push_back(server.numbers.size());
    return server.numbers.size() == total;
  }));
  return counts;
}

TEST(CommandServerReading, TakesThePacketsLeftWhenASlowHandlerCutsReadingShort) {
  // A slow handler, which answers some packets with a reply larger than the sockets take, ends
  // the server's reading while whole frames wait in the connection: they come out in the ticks
  // that follow, though nothing more arrives.
  test::ManualClock clock;
  const zek::Handle<SilentServer> server = new SilentServer;
  CCmdPackager large;
  large.SetCmdID(0x3000);
  ASSERT_TRUE(large.Write(std::string(1 << 20, 'r').data(), 1 << 20));
  server->onEcho = [&](CCommandSocket* socket, std::uint32_t number) {
    clock.advance(10);
    if (number % 10 == 0) {
      EXPECT_TRUE(socket->send(large));
    }
  };
  const zek::Handle<test::EchoClient> client = connectedClient(*server);
  ASSERT_EQ(server->GetClientCount(), 1);
  std::vector<std::uint32_t> sent;
  for (std::uint32_t number = 1; number <= 60; ++number) {
    CCmdServerEcho echo;
    echo.m_Data = number;
    ASSERT_TRUE(echo.Send(client));
    client->onTick(0);
    sent.push_back(number);
  }
  const std::vector<std::size_t> counts = ticksUntilAllKept(*server, sent.size());
  EXPECT_EQ(server->numbers, sent);
  // The first tick that reads stops after the packets of one stretch of the budget.
  ASSERT_FALSE(counts.empty());
  EXPECT_EQ(counts.front(), 16u);
  EXPECT_EQ(server->GetClientCount(), 1);
  server->close();
}

TEST(CommandServerReading, StopsSoonAfterHandlersHaveUsedTheTimeOfATick) {
  // Twelve packets wait together; each handler takes the time given. A tick goes on to the next
  // packet only while its handlers have taken less than 100 ms, the first packet's included.
  struct Case {
    unsigned int handlerMs;
    std::size_t firstTick;
  };
  for (const Case& slow : {Case{150, 1}, Case{60, 2}, Case{30, 4}}) {
    SCOPED_TRACE(slow.handlerMs);
    test::ManualClock clock;
    const zek::Handle<SilentServer> server = new SilentServer;
    server->onEcho = [&](CCommandSocket*, std::uint32_t) { clock.advance(slow.handlerMs); };
    const zek::Handle<test::EchoClient> client = connectedClient(*server);
    ASSERT_EQ(server->GetClientCount(), 1);
    std::vector<std::uint32_t> sent;
    for (std::uint32_t number = 1; number <= 12; ++number) {
      CCmdServerEcho echo;
      echo.m_Data = number;
      ASSERT_TRUE(echo.Send(client));
      sent.push_back(number);
    }
    client->onTick(0);
    ASSERT_FALSE(client->hasOutputWaiting());
    const std::vector<std::size_t> counts = ticksUntilAllKept(*server, sent.size());
    EXPECT_EQ(server->numbers, sent);
    ASSERT_FALSE(counts.empty());
    EXPECT_EQ(counts.front(), slow.firstTick);
    server->close();
  }
}

TEST(CommandServerReading, TakesTheLastPacketsOfAClientThatClosesRightAfterThemEachTime) {
  // Frames of many sizes, around what a connection keeps without a frame buffer, wait at the
  // server together with the end of the stream: every packet comes out, in order, before the
  // close; and so again for a second client after the first has gone.
  const test::ManualClock clock;
  const zek::Handle<SilentServer> server = new SilentServer;
  std::vector<std::uint32_t> sent;
  for (int round = 0; round < 2; ++round) {
    SCOPED_TRACE(round);
    const zek::Handle<test::EchoClient> client = new test::EchoClient;
    ASSERT_TRUE(client->connect(L"127.0.0.1", server->port(), true));
    ASSERT_TRUE(test::waitUntil([&] {
      server->onTick(0);
      return server->GetClientCount() == 1;
    }));
    for (int length = 0; length <= 80; ++length) {
      CCmdServerEcho echo;
      echo.m_Data = static_cast<std::uint32_t>(sent.size() + 1);
      echo.SetAccountName(
          zek::WideString(std::wstring(length * (length % 7 == 6 ? 9 : 1), L'a').c_str()));
      ASSERT_TRUE(echo.Send(client));
      client->onTick(0);
      sent.push_back(echo.m_Data);
    }
    ASSERT_FALSE(client->hasOutputWaiting());
    client->close();
    EXPECT_TRUE(test::waitUntil([&] {
      server->onTick(0);
      return server->GetClientCount() == 0;
    }));
    EXPECT_EQ(server->numbers, sent);
  }
  server->close();
}

TEST_F(CommandServer, ClosesAConnectionThatStallsBeforeItsFirstPacketOrInsideOne) {
  test::ManualClock clock;
  const auto tick = [&](unsigned int ms) {
    clock.advance(ms);
    server_->onTick(0);
  };
  // Sends raw bytes, in a frame of their own, and waits until the server has them.
  const auto sendPart = [&](test::EchoClient& client, test::EchoServer::Guest& guest,
                            std::string_view bytes) {
    const std::uint64_t before = guest.bytesReceived();
    ASSERT_EQ(client.send(bytes.data(), static_cast<int>(bytes.size())),
              static_cast<int>(bytes.size()));
    client.onTick(0);
    ASSERT_TRUE(serveUntil([&] { return guest.bytesReceived() > before; }));
  };
  const auto connectAnswered = [&](std::uint32_t number) {
    auto client = connectClient();
    EXPECT_TRUE(client->sendEcho(number) && awaitReply(client));
    return std::pair{client, server_->newest};
  };

  const auto [listener, listenersGuest] = connectAnswered(1);
  const auto [stalled, stalledGuest] = connectAnswered(2);
  const auto [uploader, uploadersGuest] = connectAnswered(3);
  const auto silent = test::connectTo(server_->port());
  const auto trickler = test::connectTo(server_->port());
  ASSERT_TRUE(serveUntilClientsAre(5));
  ASSERT_FALSE(listenersGuest->quietMsLeft(zek::getTimeTick()));

  // The uploader's packet takes more than three minutes, a byte a second. The silent client and
  // the trickler go at 60 s, and the stalled client 60 s after the last byte of its packet.
  const std::string upload = echoPacket(4, zek::WideString(std::wstring(80, L'u').c_str()));
  ASSERT_GE(upload.size(), 180u);
  const std::string cut = echoPacket(5, L"");
  for (std::size_t second = 0; second < upload.size(); ++second) {
    if (second < 59) {
      ASSERT_TRUE(test::sendAll(trickler, "x"));
    }
    sendPart(*uploader, *uploadersGuest, upload.substr(second, 1));
    if (second == 10) {
      sendPart(*stalled, *stalledGuest, cut.substr(0, 7));
    }
    tick(999);
    const int before = server_->GetClientCount();
    tick(1);
    const int after = server_->GetClientCount();
    if (second == 59) {
      EXPECT_EQ(before, 5);
      EXPECT_EQ(after, 3);
      EXPECT_EQ(test::receiveUpTo(silent, 1), "");
      EXPECT_EQ(test::receiveUpTo(trickler, 1), "");
    } else if (second == 69) {
      EXPECT_EQ(before, 3);
      EXPECT_EQ(after, 2);
    } else {
      EXPECT_EQ(before, after) << second;
    }
  }
  EXPECT_TRUE(awaitReply(uploader) && uploader->replies.size() == 2);
  EXPECT_THAT(uploader->replies, ElementsAre(3, 4));
  EXPECT_THAT(log_.warnings(), ElementsAre(HasSubstr("completed no packet in its first 60000 ms"),
                                           HasSubstr("completed no packet in its first 60000 ms"),
                                           HasSubstr("whose packet had no byte for 60000 ms")));
  EXPECT_TRUE(serveUntil([&] {
    stalled->onTick(0);
    return stalled->isInvalid();
  }));

  // Five minutes between packets.
  for (int second = 0; second < 300; ++second) tick(1000);
  EXPECT_EQ(server_->GetClientCount(), 2);
  listener->replies.clear();
  ASSERT_TRUE(listener->sendEcho(6) && awaitReply(listener));
  EXPECT_THAT(listener->replies, ElementsAre(6));

  // A shorter time, read when the server listens again.
  const Setting shorter("ZEK_COMMAND_IDLE_SECONDS", "5");
  server_->close();
  ASSERT_TRUE(server_->listen(0, 100));
  const auto second = test::connectTo(server_->port());
  ASSERT_TRUE(serveUntilClientsAre(1));
  tick(4999);
  EXPECT_EQ(server_->GetClientCount(), 1);
  tick(1);
  EXPECT_EQ(server_->GetClientCount(), 0);
}

TEST_F(CommandServer, ClosesAClientStalledInsideAFrameThatCameWithItsLastPacket) {
  // Each client sends a whole packet and, in the same send, the start of the next frame: a small
  // one, kept without a frame buffer, or a large one. A third sends two whole packets and is quiet
  // between packets, which has no time limit.
  test::ManualClock clock;
  std::string raw;
  zek::StreamScrambler encoder({
      .read = [](void*, int) { return 0; },
      .write =
          [&](const void* data, int size) {
            raw.append(static_cast<const char*>(data), size);
            return size;
          },
      .describe = [] { return zek::WideString(L"the test"); },
  });
  const auto frame = [&](const std::string& plain) {
    raw.clear();
    EXPECT_EQ(encoder.write(plain.data(), static_cast<int>(plain.size())),
              static_cast<int>(plain.size()));
    encoder.flush();
    return raw;
  };
  const zek::WideString longName(std::wstring(300, L'n').c_str());
  std::vector<platform::net::UniqueSocket> peers;
  std::vector<test::EchoServer::Guest*> guests;
  std::vector<std::uint64_t> sizes;
  for (const int cut : {3, 300, 0}) {
    encoder.reset();
    std::string bytes = frame(echoPacket(1, L""));
    const std::string next = frame(echoPacket(2, cut == 300 ? longName : zek::WideString(L"")));
    bytes += cut == 0 ? next : next.substr(0, cut);
    peers.push_back(test::connectTo(server_->port()));
    ASSERT_TRUE(serveUntilClientsAre(static_cast<int>(peers.size())));
    guests.push_back(server_->newest);
    ASSERT_TRUE(test::sendAll(peers.back(), bytes));
    sizes.push_back(bytes.size());
  }
  ASSERT_TRUE(serveUntil([&] {
    for (std::size_t i = 0; i < guests.size(); ++i) {
      if (guests[i]->bytesReceived() != sizes[i]) return false;
    }
    return true;
  }));
  const auto tick = [&](unsigned int ms) {
    clock.advance(ms);
    server_->onTick(0);
  };
  tick(59'999);
  EXPECT_EQ(server_->GetClientCount(), 3);
  tick(1);
  EXPECT_EQ(server_->GetClientCount(), 1);
  EXPECT_THAT(log_.warnings(), ElementsAre(HasSubstr("whose packet had no byte for 60000 ms"),
                                           HasSubstr("whose packet had no byte for 60000 ms")));
  for (int second = 0; second < 300; ++second) tick(1000);
  EXPECT_EQ(server_->GetClientCount(), 1);
}

TEST_F(CommandServer, KeepsAClientThatReadsALargeReplySlowlyUntilItHasAll) {
  test::ManualClock clock;
  const unsigned int start = zek::getTimeTick();
  const auto reader = test::connectTo(server_->port());
  ASSERT_TRUE(serveUntilClientsAre(1));
  test::EchoServer::Guest* const guest = server_->newest;
  // Far more than the sockets on both sides hold, so that most of it waits in the server.
  constexpr int kSize = 48 << 20;
  CCmdPackager reply;
  reply.SetCmdID(0x3000);
  ASSERT_TRUE(reply.Write(std::string(kSize, 'r').data(), kSize));
  ASSERT_TRUE(guest->send(reply));

  // 400 KiB a second, until all has left the server.
  std::size_t received = 0;
  unsigned int drainedAt = 0;
  for (int second = 1; drainedAt == 0; ++second) {
    ASSERT_LT(second, 300);
    clock.advance(1000);
    const bool waited = guest->hasOutputWaiting();
    server_->onTick(0);
    if (waited && !guest->hasOutputWaiting()) drainedAt = zek::getTimeTick();
    ASSERT_EQ(server_->GetClientCount(), 1) << second;
    received += test::receiveUpTo(reader, 400 << 10).size();
  }
  EXPECT_GT(drainedAt - start, 90'000u);
  std::string rest(1 << 20, '\0');
  while (platform::net::waitReadable(reader.get(), 100) > 0) {
    const int count =
        platform::net::receive(reader.get(), rest.data(), static_cast<int>(rest.size()));
    if (count <= 0) break;
    received += static_cast<std::size_t>(count);
  }
  EXPECT_GT(received, static_cast<std::size_t>(kSize));

  // Once all has gone, the client has the full time for a first packet.
  clock.advance(drainedAt + 59'999 - zek::getTimeTick());
  server_->onTick(0);
  EXPECT_EQ(server_->GetClientCount(), 1);
  clock.advance(1);
  server_->onTick(0);
  EXPECT_EQ(server_->GetClientCount(), 0);
}

TEST_F(CommandServer, TimesOutManySilentClientsOnTimeAfterItClosesAndListensAgain) {
  test::ManualClock clock;
  const auto early = test::connectTo(server_->port());
  ASSERT_TRUE(serveUntilClientsAre(1));
  clock.advance(30000);
  server_->close();
  ASSERT_TRUE(server_->listen(0, 100));

  const auto honest = connectClient();
  std::vector<platform::net::UniqueSocket> silent(test::onWindows() ? 50 : 500);
  for (std::size_t i = 0; i < silent.size(); ++i) {
    silent[i] = test::connectTo(server_->port());
    // The queue of connections waiting to be accepted is short.
    if (i % 50 == 49) {
      ASSERT_TRUE(serveUntilClientsAre(static_cast<int>(i) + 2));
    }
  }
  for (int second = 1; second <= 59; ++second) {
    clock.advance(1000);
    if (second == 45) {
      ASSERT_TRUE(honest->sendEcho(1) && awaitReply(honest));
    }
    server_->onTick(0);
  }
  clock.advance(999);
  server_->onTick(0);
  EXPECT_EQ(server_->GetClientCount(), static_cast<int>(silent.size()) + 1);
  clock.advance(1);
  server_->onTick(0);
  EXPECT_EQ(server_->GetClientCount(), 1);
  EXPECT_EQ(log_.warnings().size(), silent.size());
  EXPECT_EQ(test::receiveUpTo(silent.back(), 1), "");
}

TEST_F(CommandServer, KeepsNothingOfTheQuietTimesOfClientsThatCameAndWent) {
  // The quiet time outlasts the test, so that no client's time runs out while the server has it.
  const auto comeAndGo = [&](int count) {
    for (int i = 0; i < count; ++i) {
      auto peer = test::connectTo(server_->port());
      ASSERT_TRUE(serveUntilClientsAre(1));
      peer.reset();
      ASSERT_TRUE(serveUntilClientsAre(0));
    }
  };
  // The first ones fill what the server keeps for all.
  comeAndGo(200);
  const std::size_t heap = test::heapBytesInUse();
  // Wine polls so slowly that this many would take minutes.
  comeAndGo(test::onWindows() ? 1000 : 4000);
  EXPECT_LT(test::heapBytesInUse(), heap + 4096);
}

TEST_F(CommandServer, ReadsItsSettingsOnceWhenItStartsListening) {
  constexpr const char* kNames[] = {"ZEK_COMMAND_PACKET_LIMIT", "ZEK_COMMAND_IDLE_SECONDS",
                                    "ZEK_COMMAND_BUFFER_MEMORY", "ZEK_COMMAND_BUFFER_DISK"};
  server_->close();
  for (const char* name : kNames) {
    for (const char* text : {"", "0", "-5", "12x", "0x100", "99999999999"}) {
      log_.clear();
      const Setting setting(name, text);
      EXPECT_FALSE(server_->listen(0, 100)) << name << text;
      EXPECT_THAT(log_.errors(), ElementsAre(HasSubstr(name))) << name << text;
    }
  }
  ASSERT_TRUE(server_->listen(0, 100));

  // A setting that changes while it listens is not read again. The client reads its own first.
  for (const char* name : kNames) {
    log_.clear();
    const zek::Handle<test::EchoClient> client = new test::EchoClient;
    ASSERT_TRUE(client->connect(L"127.0.0.1", server_->port(), true));
    const Setting setting(name, "x");
    ASSERT_TRUE(serveUntilClientsAre(1));
    ASSERT_TRUE(client->sendEcho(3));
    ASSERT_TRUE(awaitReply(client));
    EXPECT_THAT(client->replies, ElementsAre(3));
    EXPECT_TRUE(log_.errors().empty()) << name;
    client->close();
    ASSERT_TRUE(serveUntilClientsAre(0));
  }
}

TEST_F(CommandServer, BoundsWhatUnfinishedPacketsHoldAndAnswersTheHonestMeanwhile) {
  // Clients that each announce a packet at the limit and stop 6 bytes short of its end, inside a
  // frame, with a limit of 1 MiB to spare the time. The first case's disk holds a sixth of them
  // and its memory the first part and the frame of all; the second's memory holds the 16 KiB that
  // each keeps there for all, but with its frame for a third.
  constexpr int kLimit = 1 << 20;
  const struct {
    int hogs;
    std::uint64_t memoryBound, diskBound;
    const char* bound;
  } cases[] = {
      {test::onWindows() ? 100 : 200, 64 << 20, 32 << 20, "within 33554432 bytes on disk"},
      {150, 4 << 20, 1 << 30, "within 4194304 bytes in memory"},
  };
  const Setting limit("ZEK_COMMAND_PACKET_LIMIT", std::to_string(kLimit));
  for (const auto& [hogs, memoryBound, diskBound, bound] : cases) {
    const Setting memory("ZEK_COMMAND_BUFFER_MEMORY", std::to_string(memoryBound));
    const Setting disk("ZEK_COMMAND_BUFFER_DISK", std::to_string(diskBound));
    server_->close();
    ASSERT_TRUE(server_->listen(0, 1000));

    std::uint64_t mostMemory = 0;
    std::uintmax_t mostFiles = 0;
    const auto spill = [&](int count) {
      return test::Peer::python("command_client.py",
                                {"spill", std::to_string(server_->port()), std::to_string(count),
                                 std::to_string(kLimit)});
    };
    const auto watch = [&] {
      mostMemory = std::max(mostMemory, test::heldMemoryBytes());
      mostFiles = std::max(mostFiles, test::openFileBytes());
    };
    // Once the clients that stay have sent their all, the honest client sends its packet.
    const auto serveUntilHeld = [&](test::Peer& peer) {
      int polls = 0;
      std::string output;
      ASSERT_TRUE(serveUntil([&] {
        if (++polls % 16 == 0) watch();
        output = peer.output();
        return output.find('\n') != std::string::npos || peer.hasEnded();
      }));
      const std::uint64_t sent = std::stoull(output);
      EXPECT_TRUE(serveUntil([&] {
        if (++polls % 16 == 0) watch();
        int short_ = 0;
        for (const auto& [key, client] : *server_->GetAllClientSocket()) {
          short_ += static_cast<test::EchoServer::Guest&>(*client).bytesReceived() != sent;
        }
        return short_ == 1;
      }));
      watch();
      peer.signal("USR1");
      EXPECT_TRUE(serveUntil([&] {
        if (++polls % 16 == 0) watch();
        return peer.output().find("held") != std::string::npos || peer.hasEnded();
      }));
      watch();
      EXPECT_THAT(peer.output(), HasSubstr("held"));
    };
    const auto end = [&](test::Peer& peer) {
      peer.signal("TERM");
      EXPECT_TRUE(serveUntil([&] { return peer.hasEnded(); }));
      EXPECT_EQ(peer.wait(), 0);
      EXPECT_TRUE(serveUntilClientsAre(0));
    };
    const std::uint64_t memoryAtStart = test::heldMemoryBytes();
    const std::uintmax_t filesAtStart = test::openFileBytes();
    // A first round, and then a second, measured.
    auto first = spill(hogs);
    serveUntilHeld(first);
    end(first);
    const std::uint64_t memoryBefore = test::heldMemoryBytes();
    const std::uintmax_t filesBefore = test::openFileBytes();
    mostMemory = mostFiles = 0;
    log_.clear();

    auto peer = spill(hogs);
    serveUntilHeld(peer);
    // The bound covers the frame that each client has begun as well as its packet.
    EXPECT_LE(mostMemory, memoryBefore + (memoryBefore + memoryBound) / 10 + memoryBound);
    EXPECT_LE(mostFiles, filesBefore + diskBound + diskBound / 10);
    // One warning for each client closed, and none for the honest one. A client dropped to make
    // room for the honest one leaves in its own next tick, which may come after the honest one has
    // its answer.
    int held = 0;
    std::vector<std::string> closings;
    EXPECT_TRUE(serveUntil([&] {
      held = server_->GetClientCount() - 1;
      closings.clear();
      for (const std::string& warning : log_.warnings()) {
        if (warning.find("unfinished packet") != std::string::npos) closings.push_back(warning);
      }
      return closings.size() == static_cast<std::size_t>(hogs - held);
    })) << bound
        << ": " << closings.size() << " closed, " << held << " held";
    EXPECT_GT(held, 0) << bound;
    EXPECT_LT(held, hogs) << bound;
    for (const std::string& closing : closings) EXPECT_THAT(closing, HasSubstr(bound));

    end(peer);
    // What the crowd took goes back, spares of the library's included. Under a sanitizer the
    // count is of the heap alone, a small part of what a server holds, so a tenth of a small
    // server's 7 MiB is allowed as well.
    const std::uint64_t allowed = std::max<std::uint64_t>(memoryAtStart / 10, (7 << 20) / 10);
    EXPECT_LE(test::heldMemoryBytes(), memoryAtStart + allowed) << bound;
    EXPECT_LE(test::openFileBytes(), filesAtStart + filesAtStart / 10) << bound;
  }
}

TEST_F(CommandServer, AClientTakesAllTheRepliesThatWaitInOneTickAndThenTheClose) {
  // The client has no poller. Replies in a frame each, and the end of the stream behind them, all
  // wait at the client before it looks: one tick hands out every reply, and a later one the close.
  // Streams of a few lengths end the client's last read at different places among the frames.
  for (std::uint32_t count = 30; count < 38; ++count) {
    SCOPED_TRACE(count);
    const auto client = connectClient();
    test::EchoServer::Guest* const guest = server_->newest;
    std::vector<std::uint32_t> sent;
    for (std::uint32_t number = 1; number <= count; ++number) {
      CCmdServerEchoReply reply;
      reply.m_Data = number;
      if (number % 9 == 0) reply.SetAccountName(zek::WideString(std::wstring(90, L'r').c_str()));
      ASSERT_TRUE(reply.Send(guest));
      ASSERT_TRUE(serveUntil([&] { return !guest->hasOutputWaiting(); }));
      sent.push_back(number);
    }
    guest->close();
    ASSERT_TRUE(serveUntilClientsAre(0));
    ASSERT_TRUE(test::waitUntil([&] { return client->isReadable(); }));
    client->onTick(0);
    EXPECT_EQ(client->replies, sent);
    EXPECT_TRUE(test::waitUntil([&] {
      client->onTick(0);
      return client->isInvalid();
    }));
    EXPECT_EQ(client->replies, sent);
  }
}

TEST_F(CommandServer, AClientWhoseLastReadFoundNothingSendsBeforeItHandlesWhatArrived) {
  // The client has no poller, and its last read came back empty. A reply arrives while its next
  // request waits to go: the tick sends the request before it hands out the reply, so that the
  // server need not wait for the client's read. A second round finds it the same.
  struct Seen {
    test::EchoServer::Guest* guest = nullptr;
    std::vector<bool> requestWasOut;
    int answers = 0;
  } seen;
  // The server's answers carry the request's number, from 100 on.
  constexpr std::uint32_t kAnswered = 100;
  CCmdAnalyserSocket analyser;
  analyser.Install(
      CCmdServerEchoReply::kCommandId, CCmdServerEchoReply::CCmdServerEchoReply_ProcessSocket,
      [](CCommandSocket*, CCmdHead* reply, platform::UserWord self, platform::UserWord) {
        auto* const seen = reinterpret_cast<Seen*>(self);
        if (static_cast<CCmdServerEchoReply*>(reply)->m_Data >= kAnswered) {
          ++seen->answers;
        } else {
          seen->requestWasOut.push_back(seen->guest->isReadable());
        }
      },
      reinterpret_cast<platform::UserWord>(&seen), 0);
  const zek::Handle<CCommandSocket> client = CCommandSocket::createInstance(&analyser);
  client->bindRunThreadId(zek::Thread::getCurrentThreadId());
  ASSERT_TRUE(client->connect(L"127.0.0.1", server_->port(), true));
  ASSERT_TRUE(serveUntilClientsAre(1));
  seen.guest = server_->newest;
  // A first exchange, after which the client knows that its sends go.
  CCmdServerEcho opening;
  opening.m_Data = kAnswered;
  ASSERT_TRUE(opening.Send(client));
  ASSERT_TRUE(serveUntil([&] {
    client->onTick(0);
    return seen.answers == 1;
  }));
  for (std::uint32_t round = 1; round <= 2; ++round) {
    SCOPED_TRACE(round);
    client->onTick(0);
    ASSERT_FALSE(client->isReadable());
    ASSERT_TRUE(sendReplies(seen.guest, round, round));
    ASSERT_TRUE(test::waitUntil([&] { return client->isReadable(); }));
    ASSERT_FALSE(seen.guest->isReadable());
    CCmdServerEcho request;
    request.m_Data = kAnswered + round;
    ASSERT_TRUE(request.Send(client));
    client->onTick(0);
    EXPECT_EQ(seen.requestWasOut, std::vector<bool>(round, true));
    // The server answers the request, and the client takes that answer too.
    ASSERT_TRUE(serveUntil([&] {
      client->onTick(0);
      return seen.answers == static_cast<int>(round) + 1;
    }));
  }
  client->close();
}

TEST_F(CommandServer, AClientTakesTheRepliesOfAServerThatResetItBeforeItsWaitingRequestFails) {
  // The server has sent replies and closed; bytes that the client sent since made it reset the
  // connection. The client's next request fails to go, but only after the tick has handed out the
  // replies that had arrived before the reset.
  const auto client = connectClient();
  client->onTick(0);
  test::EchoServer::Guest* const guest = server_->newest;
  ASSERT_TRUE(sendReplies(guest, 1, 3));
  guest->close();
  ASSERT_TRUE(serveUntilClientsAre(0));
  ASSERT_TRUE(test::waitUntil([&] { return client->isReadable(); }));
  ASSERT_EQ(platform::net::send(client->getSocket(), "x", 1), 1);
  // Loopback answers at once; the pause is for a slow machine.
  std::this_thread::sleep_for(std::chrono::milliseconds(50));
  ASSERT_TRUE(client->sendEcho(4));
  client->onTick(0);
  EXPECT_THAT(client->replies, ElementsAre(1u, 2u, 3u));
  EXPECT_TRUE(test::waitUntil([&] {
    client->onTick(0);
    return client->isInvalid();
  }));
}

TEST_F(CommandServer, AClientThatSendsFirstStillTellsOfAResetThatCameBehindTheReplies) {
  // The server sends replies and then resets the connection while the client's last read found
  // nothing and a request of its waits. The tick that sends that request first must neither lose
  // the replies nor tell the reset as an orderly end.
  const auto client = connectClient();
  ASSERT_TRUE(client->sendEcho(1));
  ASSERT_TRUE(awaitReply(client));
  client->onTick(0);
  test::EchoServer::Guest* const guest = server_->newest;
  ASSERT_TRUE(sendReplies(guest, 2, 3));
  ASSERT_TRUE(test::waitUntil([&] { return client->isReadable(); }));
  ASSERT_TRUE(test::resetOnClose(guest->getSocket()));
  guest->close();
  ASSERT_TRUE(serveUntilClientsAre(0));
  // Loopback answers at once; the pause is for a slow machine.
  std::this_thread::sleep_for(std::chrono::milliseconds(50));
  ASSERT_TRUE(client->sendEcho(4));
  client->onTick(0);
  EXPECT_TRUE(test::waitUntil([&] {
    client->onTick(0);
    return client->isInvalid();
  }));
  EXPECT_THAT(client->replies, ElementsAre(1u, 2u, 3u));
  EXPECT_TRUE(log_.contains("forcibly closed by the remote host"));
}

TEST_F(CommandServer, ClosesALiveClientThatItAbandons) {
  const auto client = connectClient();
  server_->Abandon(server_->newest);
  EXPECT_EQ(server_->GetClientCount(), 0);
  EXPECT_TRUE(serveUntil([&] {
    client->onTick(0);
    return client->isInvalid();
  }));
  EXPECT_FALSE(client->sendEcho(1));
}

TEST_F(CommandServer, DeliversWhatItSendsAFreshClientJustBeforeClosingIt) {
  const auto client = connectClient();
  CCmdServerEchoReply farewell;
  farewell.m_Data = 7;
  ASSERT_TRUE(farewell.Send(server_->newest));
  server_->newest->close();
  ASSERT_TRUE(awaitReply(client));
  EXPECT_THAT(client->replies, ElementsAre(7u));
}

TEST_F(CommandServer, RefusesASendFromAnotherThread) {
  const auto client = connectClient();
  std::thread([&] { EXPECT_FALSE(client->sendEcho(1)); }).join();
  EXPECT_THAT(log_.errors(), ElementsAre("Command Send Error:0x120d, Invoke on Wrong Thread"));

  EXPECT_TRUE(client->sendEcho(2));
  ASSERT_TRUE(awaitReply(client));
  EXPECT_THAT(client->replies, ElementsAre(2));
}

TEST_F(CommandServer, KeepsAReconnectedServerFiledWhenItsOldSocketEnds) {
  zek::Uuid id;
  id.generate();
  const auto connectAsServer = [&] {
    auto client = connectClient();
    server_->newest->peerServerId_ = id;
    server_->SetFrameworkSocket(server_->newest);
    return client;
  };
  const auto old = connectAsServer(), successor = connectAsServer();

  old->close();
  ASSERT_TRUE(serveUntilClientsAre(1));
  EXPECT_TRUE(server_->GetFrameworkSocket(id.node) == server_->newest);

  successor->close();
  ASSERT_TRUE(serveUntilClientsAre(0));
  EXPECT_TRUE(server_->GetAllFrameworkSocket()->empty());
}

TEST_F(CommandServer, ReadsAddressFiles) {
  const test::TempFolder folder;
  const auto path = [&](const char* name) { return platform::fromPath(folder / name); };
  const auto admits = [&](zek::Ipv4Address host) { return server_->permission({host, 1}); };
  test::writeFile(folder / "refused",
                  "# comment\n127.0.0.2 255.255.255.255\nrubbish\n10.0.0.7, 255.255.255.255\n");
  test::writeFile(folder / "permitted",
                  "  # comment\n127.0.0.0\t255.0.0.0\r\n10.0.0.300 255.255.255.255\n10.0.0.0\n");

  // Without a file of refused addresses nobody is refused.
  server_->AddRejectAddressFrom(path("missing").c_str());
  EXPECT_TRUE(admits({10, 0, 0, 1}));

  server_->AddRejectAddressFrom(path("refused").c_str());
  server_->AddPermissionAddressFrom(path("permitted").c_str());
  EXPECT_TRUE(admits({127, 0, 0, 1}));
  EXPECT_FALSE(admits({127, 0, 0, 2}));
  EXPECT_FALSE(admits({10, 0, 0, 1}));
  // Not taken modulo 256.
  EXPECT_FALSE(admits({10, 0, 0, 44}));
  EXPECT_TRUE(log_.contains("Reject Address: 127.0.0.2 & 255.255.255.255"));
  EXPECT_TRUE(log_.contains("网络接受地址 127.0.0.0 & 255.0.0.0"));
  EXPECT_THAT(
      log_.warnings(),
      ElementsAre(HasSubstr("Open file '" + platform::toUtf8(path("missing")) + "' error，"),
                  "Line 4 of '" + platform::toUtf8(path("refused")) +
                      "' is skipped, since an address in it is followed by other characters: "
                      "10.0.0.7, 255.255.255.255",
                  "Line 3 of '" + platform::toUtf8(path("permitted")) +
                      "' is skipped, since a number in it is not from 0 to 255: 10.0.0.300 "
                      "255.255.255.255"));
  EXPECT_THAT(log_.errors(), ElementsAre());
  EXPECT_TRUE(log_.contains("安装网络接受地址(127.0.0.1:0)...(" +
                            platform::toUtf8(path("permitted")) + ")"));
  EXPECT_TRUE(log_.contains("Install Reject Address(127.0.0.1:0)...(" +
                            platform::toUtf8(path("refused")) + ")"));
}

TEST(CommandServerPermissions, AFileOfPermittedNetworksThatGivesNoneAdmitsNobody) {
  const test::TempFolder folder;
  const struct {
    const char* text;  // no file when null
    const char* error;
  } cases[] = {
      {nullptr, "' permits no network, so it admits nobody."},
      {"# all\n\n", "' permits no network, so it admits nobody."},
      {"# CIDR\n127.0.0.0/8\n", "' permits no network (line 2: 127.0.0.0/8), so it admits nobody."},
      {"127.0.0.1\n", "' permits no network (line 1: 127.0.0.1), so it admits nobody."},
      {"127.0.0.1,127.0.0.2\n",
       "' permits no network (line 1: 127.0.0.1,127.0.0.2), so it admits nobody."},
      // A comma is no part of an address: the second address is not the first one's mask.
      {"127.0.0.1, 127.0.0.2\n",
       "' permits no network (line 1: 127.0.0.1, 127.0.0.2), so it admits nobody."},
      {"127.0.0.257 255.255.255.255\n",
       "' permits no network (line 1: 127.0.0.257 255.255.255.255), so it admits nobody."},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text ? c.text : "no file");
    test::LogCapture log;
    const zek::Handle<test::EchoServer> server = new test::EchoServer;
    const std::filesystem::path file = folder / "permitted";
    std::filesystem::remove(file);
    if (c.text) test::writeFile(file, c.text);
    server->AddPermissionAddressFrom(platform::fromPath(file).c_str());
    for (const zek::Ipv4Address host : {zek::Ipv4Address{127, 0, 0, 1}, {127, 0, 1, 1}}) {
      EXPECT_FALSE(server->permission({host, 1}));
    }
    EXPECT_THAT(log.errors(),
                ElementsAre("'" + platform::toUtf8(platform::fromPath(file)) + c.error));

    // A network that the host permits afterwards is admitted, and only that.
    test::writeFile(file, "127.0.0.0 255.0.0.0\n");
    server->AddPermissionAddressFrom(platform::fromPath(file).c_str());
    EXPECT_TRUE(server->permission({{127, 0, 0, 1}, 1}));
    EXPECT_FALSE(server->permission({{10, 0, 0, 1}, 1}));
    server->close();
  }
}

class Proxy : public CommandServer {
 protected:
  static std::uint16_t portOf(test::Peer& proxy) {
    return static_cast<std::uint16_t>(std::stoi(proxy.readLine()));
  }

  /// A client whose exchange with the proxy has ended, one way or the other.
  zek::Handle<test::EchoClient> connectThrough(std::uint16_t proxy, std::uint16_t target,
                                               const wchar_t* password, bool blocking = true) {
    zek::Handle<test::EchoClient> client = new test::EchoClient;
    client->SetProxy(L"127.0.0.1", proxy, L"ann", password);
    EXPECT_TRUE(client->connect(L"127.0.0.1", target, blocking));
    EXPECT_TRUE(serveUntil([&] {
      client->onTick(0);
      return client->timesWorking > 0 || client->isInvalid();
    }));
    return client;
  }
};

TEST_F(Proxy, CarriesAnEchoWithAndWithoutAPassword) {
  auto open = test::Peer::python("socks_proxy.py");
  auto locked = test::Peer::python("socks_proxy.py", {"ann", "sesame"});
  for (const auto& [port, password] : {std::pair{portOf(open), L""}, {portOf(locked), L"sesame"}}) {
    for (const bool blocking : {true, false}) {
      const auto client = connectThrough(port, server_->port(), password, blocking);
      ASSERT_TRUE(client->sendEcho(42));
      ASSERT_TRUE(awaitReply(client));
      EXPECT_THAT(client->replies, ElementsAre(42));
      EXPECT_EQ(client->timesWorking, 1);
      EXPECT_EQ(client->GetPort(), port);
    }
  }
}

TEST_F(Proxy, ClosesWhenTheProxyRefuses) {
  auto locked = test::Peer::python("socks_proxy.py", {"ann", "sesame"});
  const std::uint16_t proxy = portOf(locked);
  const test::LoopbackPort closed;
  const std::pair<std::uint16_t, std::wstring> attempts[] = {
      {server_->port(), L"wrong"},
      {server_->port(), L""},
      {server_->port(), std::wstring(256, L'x')},
      {closed.port(), L"sesame"},
  };
  for (const auto& [target, password] : attempts) {
    const auto client = connectThrough(proxy, target, password.c_str());
    EXPECT_EQ(client->timesWorking, 0);
    EXPECT_TRUE(client->isInvalid());
  }
}

TEST_F(Proxy, LeavesTheBytesBehindItsReplyToTheStream) {
  auto proxy = test::Peer::python("hasty_proxy.py");
  const zek::Handle<test::EchoClient> client = new test::EchoClient;
  client->SetProxy(L"127.0.0.1", portOf(proxy), L"", L"");
  ASSERT_TRUE(client->connect(L"10.0.0.7", 3500, true));
  ASSERT_TRUE(awaitReply(client));
  EXPECT_THAT(client->replies, ElementsAre(77));
}

/// A host's command socket: it sees every write through the virtuals that hosts override.
class WatchedSocket : public CCommandSocket {
 public:
  explicit WatchedSocket(CCmdAnalyserSocket* analyser) : CCommandSocket(analyser) {}

  using CCommandSocket::send;
  int send(const void* data, int length) override {
    writes.push_back(test::toHex(data, length));
    return CCommandSocket::send(data, length);
  }
  void OnCmdSend(int size) override {
    sent.push_back(size);
    if (onSend) onSend();
  }
  void OnCmdRecv(int size) override { received.push_back(size); }

  std::vector<std::string> writes;
  std::vector<int> sent, received;
  /// What the host does as it counts a package that goes.
  std::function<void()> onSend;
};

/// Two watched ends of one connection, the first bound to this thread to send; none when they
/// fail to attach.
std::pair<zek::Handle<WatchedSocket>, zek::Handle<WatchedSocket>> watchedPair(
    CCmdAnalyserSocket* nearAnalyser, CCmdAnalyserSocket* farAnalyser) {
  test::LoopbackPort port;
  port.listen();
  platform::net::UniqueSocket near = test::connectTo(port.port());
  platform::net::UniqueSocket far = port.accept();
  platform::net::setBlocking(near.get(), false);
  platform::net::setBlocking(far.get(), false);
  const zek::Handle<WatchedSocket> sender = new WatchedSocket(nearAnalyser);
  const zek::Handle<WatchedSocket> receiver = new WatchedSocket(farAnalyser);
  if (!sender->attach(near.release()) || !receiver->attach(far.release())) return {};
  sender->bindRunThreadId(zek::Thread::getCurrentThreadId());
  receiver->bindRunThreadId(zek::Thread::getCurrentThreadId());
  return {sender, receiver};
}

/// What an echo brought: its number, its two addresses and its account.
struct Arrived {
  std::uint32_t number;
  zek::Uuid from, target;
  std::wstring account;
  bool operator==(const Arrived&) const = default;
};

TEST(CommandSocketPackages, CarryEachShapeOfHeaderWholeAndRefuseAPayloadBeyondTheirPacket) {
  test::LogCapture log;
  std::vector<Arrived> arrived;
  CCmdAnalyserSocket analyser;
  analyser.Install(
      CCmdServerEcho::kCommandId, CCmdServerEcho::CCmdServerEcho_ProcessSocket,
      [](CCommandSocket*, CCmdHead* command, platform::UserWord list, platform::UserWord) {
        auto* echo = static_cast<CCmdServerEcho*>(command);
        reinterpret_cast<std::vector<Arrived>*>(list)->push_back(
            {echo->m_Data, echo->GetFromAddress(), echo->GetTargetAddress(),
             std::wstring(echo->GetAccountName().view())});
      },
      reinterpret_cast<platform::UserWord>(&arrived), 0);
  const auto [sender, receiver] = watchedPair(nullptr, &analyser);
  ASSERT_TRUE(receiver);
  const auto deliver = [&](std::size_t count) {
    return test::waitUntil([&] {
      sender->onTick(0);
      receiver->onTick(0);
      return arrived.size() >= count;
    });
  };

  const zek::Uuid from{.time_low = 0x0A0B0C0D, .node = {}}, target{.time_low = 5, .node = {}};
  const std::wstring longName(300, L'n');
  const Arrived cases[] = {{7, {}, {}, L""},
                           {8, from, {}, L"ab"},
                           {9, {}, target, L""},
                           {10, from, target, L""},
                           {11, from, target, longName}};
  for (const Arrived& sent : cases) {
    CCmdServerEcho echo;
    echo.m_Data = sent.number;
    echo.SetAddress(sent.from, sent.target);
    echo.SetAccountName(zek::WideString(sent.account.c_str()));
    ASSERT_TRUE(echo.Send(sender));
  }
  ASSERT_TRUE(deliver(std::size(cases)));
  EXPECT_THAT(arrived, testing::ElementsAreArray(cases));
  // Each package's payload, told to the host on both ends.
  const std::vector<int> sizes = {25, 29, 25, 25, 626};
  EXPECT_EQ(sender->sent, sizes);
  EXPECT_EQ(receiver->received, sizes);

  // A small packet is one write, a large one its head and then its payload.
  const std::string addresses = "0d0c0b0a000000000000000000000000 05000000000000000000000000000000";
  ASSERT_EQ(sender->writes.size(), 6u);
  EXPECT_EQ(sender->writes[0], test::toHex(test::fromHex("1f000000 0d12 64000000 0002 0000" +
                                                         std::string(32, '0') + "00 00000007")));
  EXPECT_EQ(sender->writes[3],
            test::toHex(test::fromHex("3f000000 0d12 67000000" + addresses + "0002 0000" +
                                      std::string(32, '0') + "00 0000000a")));
  EXPECT_EQ(sender->writes[4], test::toHex(test::fromHex("98020000 0d12 cb090000" + addresses)));
  EXPECT_EQ(test::fromHex(sender->writes[5]).size(), 626u);

  // A package that announces more payload than its packet holds is refused, and the next one in
  // the frame is taken.
  const std::string cut = test::toHex(test::fromHex("08000000 0d12 90010000 0002"));
  ASSERT_EQ(sender->write(test::fromHex(cut).data(), 12), 12);
  CCmdServerEcho last;
  last.m_Data = 12;
  ASSERT_TRUE(last.Send(sender));
  ASSERT_TRUE(deliver(std::size(cases) + 1));
  EXPECT_EQ(arrived.back().number, 12u);
  EXPECT_TRUE(log.contains("data error"));
  EXPECT_EQ(receiver->received.size(), std::size(cases) + 1);
  sender->close();
  receiver->close();
}

/// An echo of `data` written into `whole`, and the same package one byte short in `cut`.
void writeEchoWholeAndCut(std::uint32_t data, CCmdPackager& whole, CCmdPackager& cut) {
  CCmdServerEcho echo;
  echo.m_Data = data;
  ASSERT_TRUE(echo.Write(&whole));
  ASSERT_TRUE(cut.Write(whole.GetBuffer(), whole.GetDataSize() - 1));
  cut.SetCmdID(CCmdServerEcho::kCommandId);
}

TEST(CommandSocketPackages, ReachTheHandlerOfTheirIdOrAFallbackAndSayWhyNoHandlerTookThem) {
  static std::vector<std::string> calls;
  calls.clear();
  CCmdAnalyserSocket plain;
  CCmdAnalyserSocket withFallbacks(
      [](CCommandSocket*, CCmdPackager*, platform::UserWord a, platform::UserWord b) {
        calls.push_back("default " + std::to_string(a + b));
      },
      1, 2,
      [](CCommandSocket*, CCmdPackager*, platform::UserWord a, platform::UserWord b) {
        calls.push_back("error " + std::to_string(a + b));
      },
      3, 4);
  const auto echoed = [](CCommandSocket*, CCmdHead* command, platform::UserWord,
                         platform::UserWord) {
    calls.push_back("echo " + std::to_string(static_cast<CCmdServerEcho*>(command)->m_Data));
  };

  CCmdPackager whole, cut, unknown, beyond;
  ASSERT_NO_FATAL_FAILURE(writeEchoWholeAndCut(40, whole, cut));
  unknown.SetCmdID(0x0007);
  beyond.SetCmdID(0x4019);

  test::LogCapture log;
  for (CCmdAnalyserSocket* analyser : {&plain, &withFallbacks}) {
    analyser->Install(CCmdServerEcho::kCommandId, CCmdServerEcho::CCmdServerEcho_ProcessSocket,
                      echoed, 0, 0);
    const zek::Handle<WatchedSocket> socket = new WatchedSocket(analyser);
    // A handler reads its package from where the one before left off.
    whole.Reset();
    cut.Reset();
    EXPECT_TRUE(analyser->Analyse(socket.get(), whole));
    EXPECT_EQ(analyser->Analyse(socket.get(), cut), analyser == &withFallbacks);
    EXPECT_EQ(analyser->Analyse(socket.get(), unknown), analyser == &withFallbacks);
    EXPECT_FALSE(analyser->Analyse(socket.get(), beyond));
    EXPECT_FALSE(analyser->Analyse(nullptr, whole));
    // Only the packages whose id has a slot are counted.
    EXPECT_THAT(socket->received, ElementsAre(whole.GetDataSize(), cut.GetDataSize(), 0));
  }

  EXPECT_THAT(calls, ElementsAre("echo 40", "echo 40", "error 7", "default 3"));
  const std::string peer =
      " (" + platform::toUtf8(CCommandSocket::createInstance(nullptr)->getPeerName().view()) + ")";
  EXPECT_THAT(log.messages(),
              ElementsAre("指令(0x120d)解析出错" + peer, "指令(0x120d)解析出错" + peer));
  const std::string tab = " \t" + peer.substr(1);
  EXPECT_THAT(log.errors(),
              ElementsAre("CCmdAnalyserSocket cannot Analyse ERROR command(0x120d)" + tab,
                          "CCmdAnalyserSocket cannot Analyse NULL command(0x0007)" + tab,
                          "CCmdAnalyserSocket cannot Analyse OverFlow CMD(0x4019)" + tab,
                          "CCmdAnalyserSocket cannot Analyse CMD(0x120d), Socket NULL",
                          "CCmdAnalyserSocket cannot Analyse OverFlow CMD(0x4019)" + tab,
                          "CCmdAnalyserSocket cannot Analyse CMD(0x120d), Socket NULL"));
}

/// A package as its handler found it.
struct Found {
  std::uint16_t id;
  zek::Uuid from, target;
  std::string payload;
  int readPointer;
  bool operator==(const Found&) const = default;
};

std::vector<Found>& foundList(platform::UserWord list) {
  return *reinterpret_cast<std::vector<Found>*>(list);
}

Found found(const CCmdPackager& package) {
  return {package.GetCmdID(), package.GetFromAddress(), package.GetTargetAddress(),
          test::toHex(package.GetBuffer(), package.GetDataSize()), package.GetReadPointer()};
}

TEST(CommandSocketPackages, ReachTheirHandlersAsSentThoughTheHandlerBeforeChangedItsOwn) {
  // Packets of every shape and size follow each other in the same frames, and one spans many.
  // Each handler reads its package, then changes and grows it past its inline block, and one
  // sends a reply from inside the handling: every next package still arrives as it was sent.
  std::vector<Found> arrived, replies;
  const auto note = [](CCommandSocket* socket, CCmdPackager* package, platform::UserWord list,
                       platform::UserWord) {
    foundList(list).push_back(found(*package));
    if (package->GetCmdID() == 0x3002) {
      CCmdPackager reply;
      reply.SetCmdID(0x3100);
      EXPECT_TRUE(reply.Write(std::uint32_t{0xFEEDF00D}));
      EXPECT_TRUE(socket->send(reply));
    }
    std::uint8_t first = 0;
    package->Read(first);
    package->SetCmdID(0x7777);
    package->SetAddress(zek::Uuid{.time_low = 0x99, .node = {}}, {});
    EXPECT_TRUE(package->Write(std::string(100000, 'x').data(), 100000));
  };
  const auto noteReply = [](CCommandSocket*, CCmdPackager* package, platform::UserWord list,
                            platform::UserWord) { foundList(list).push_back(found(*package)); };
  CCmdAnalyserSocket analyser(note, reinterpret_cast<platform::UserWord>(&arrived), 0, nullptr, 0,
                              0);
  CCmdAnalyserSocket replyAnalyser(noteReply, reinterpret_cast<platform::UserWord>(&replies), 0,
                                   nullptr, 0, 0);
  const auto [sender, receiver] = watchedPair(&replyAnalyser, &analyser);
  ASSERT_TRUE(receiver);

  const zek::Uuid from{.time_low = 0x0A0B0C0D, .node = {}}, target{.time_low = 5, .node = {}};
  struct Shape {
    std::uint16_t id;
    zek::Uuid from, target;
    int size;
  };
  const Shape shapes[] = {{0x3001, {}, {}, 3},           {0x3002, from, {}, 0},
                          {0x3003, {}, {}, 200000},      {0x3004, {}, target, 5},
                          {0x3005, from, target, 70000}, {0x3006, {}, {}, 1}};
  std::vector<Found> sent;
  for (const Shape& shape : shapes) {
    CCmdPackager package;
    package.SetCmdID(shape.id);
    package.SetAddress(shape.from, shape.target);
    std::string payload(shape.size, '\0');
    for (int i = 0; i < shape.size; ++i) payload[i] = static_cast<char>(i * 7 + shape.id);
    ASSERT_TRUE(package.Write(payload.data(), shape.size));
    ASSERT_TRUE(sender->send(package));
    sent.push_back(found(package));
  }
  EXPECT_TRUE(test::waitUntil([&] {
    sender->onTick(0);
    receiver->onTick(0);
    return arrived.size() >= sent.size() && !replies.empty();
  }));
  EXPECT_EQ(arrived, sent);
  EXPECT_EQ(replies,
            (std::vector<Found>{{0x3100, {}, {}, test::toHex(test::fromHex("feedf00d")), 0}}));
  EXPECT_EQ(receiver->received, (std::vector<int>{3, 0, 200000, 5, 70000, 1}));
  // A host's small package goes in one write, as a command's does.
  ASSERT_FALSE(sender->writes.empty());
  EXPECT_EQ(sender->writes[0], test::toHex(test::fromHex("09000000 0130 0c000000 01080f")));
  sender->close();
  receiver->close();
}

TEST(CommandSocketPackages, KeepEveryByteOfPayloadsOnEitherSideOfEachCopyWidthAndOfAFrame) {
  // Small payloads are copied in words from both ends, so each size around a word's width, and
  // the largest payloads that fit one frame or just miss it, must arrive byte for byte; an address
  // in front moves where the payload starts.
  std::vector<Found> arrived;
  const auto note = [](CCommandSocket*, CCmdPackager* package, platform::UserWord list,
                       platform::UserWord) { foundList(list).push_back(found(*package)); };
  CCmdAnalyserSocket analyser(note, reinterpret_cast<platform::UserWord>(&arrived), 0, nullptr, 0,
                              0);
  const auto [sender, receiver] = watchedPair(nullptr, &analyser);
  ASSERT_TRUE(receiver);

  const zek::Uuid from{.time_low = 0x0A0B0C0D, .node = {}};
  const int frame = zek::StreamScrambler::kMaxPayload - 4 - 6;
  const int sizes[] = {0,   1,   2,          3,         4,     5,         7,       8,      9,
                       15,  16,  17,         31,        32,    33,        34,      63,     64,
                       126, 127, frame - 16, frame - 1, frame, frame + 1, 0x10000, 0x10001};
  std::vector<Found> sent;
  std::vector<int> counted;
  for (std::size_t n = 0; n < std::size(sizes); ++n) {
    const int size = sizes[n];
    CCmdPackager package;
    package.SetCmdID(static_cast<std::uint16_t>(0x3200 + n));
    if (n % 2) package.SetFromAddress(from);
    std::string payload(size, '\0');
    for (int i = 0; i < size; ++i) payload[i] = static_cast<char>(i * 7 + n + 1);
    ASSERT_TRUE(package.Write(payload.data(), size));
    ASSERT_TRUE(sender->send(package));
    sent.push_back(found(package));
    counted.push_back(size);
  }
  EXPECT_TRUE(test::waitUntil([&] {
    sender->onTick(0);
    receiver->onTick(0);
    return arrived.size() >= sent.size();
  }));
  ASSERT_EQ(arrived.size(), sent.size());
  for (std::size_t n = 0; n < sent.size(); ++n) EXPECT_EQ(arrived[n], sent[n]) << sizes[n];
  EXPECT_EQ(receiver->received, counted);
  sender->close();
  receiver->close();
}

TEST(CommandHandlers, BuiltAgainstTheSharedReadingTakeAndRefuseAsThoseDefinedHereDo) {
  // A handler built before the handlers read by their own class calls the library's `process`:
  // both must accept, refuse, call back and log alike, with and without a socket.
  static std::vector<std::string> calls;
  const auto echoed = [](CCmdHead* command, platform::UserWord a, platform::UserWord) {
    calls.push_back(std::to_string(a) + " " +
                    std::to_string(static_cast<CCmdServerEcho*>(command)->m_Data));
  };
  const auto echoedOn = [](CCommandSocket* socket, CCmdHead* command, platform::UserWord a,
                           platform::UserWord) {
    calls.push_back(std::to_string(a) + (socket ? " on " : " off ") +
                    std::to_string(static_cast<CCmdServerEcho*>(command)->m_Data));
  };
  CCmdServerEcho echo;
  echo.m_Data = 41;
  CCmdPackager whole, cut, longer, other;
  ASSERT_NO_FATAL_FAILURE(writeEchoWholeAndCut(echo.m_Data, whole, cut));
  ASSERT_TRUE(echo.Write(&longer));
  ASSERT_TRUE(longer.Write(std::uint8_t{0}));
  ASSERT_TRUE(echo.Write(&other));
  other.SetCmdID(0x0007);
  const zek::Handle<CCommandSocket> socket = CCommandSocket::createInstance(nullptr);

  const auto run = [&](bool shared) {
    calls.clear();
    test::LogCapture log;
    std::vector<bool> results;
    for (CCmdPackager* package : {&whole, &cut, &longer, &other, (CCmdPackager*)nullptr}) {
      for (CCommandSocket* on : {socket.get(), (CCommandSocket*)nullptr}) {
        if (package) package->Reset();
        results.push_back(
            shared ? zek::wire::process(CCmdServerEcho(), on, package, echoedOn, 1, 0)
                   : CCmdServerEcho::CCmdServerEcho_ProcessSocket(on, package, echoedOn, 2, 0));
      }
      if (package) package->Reset();
      results.push_back(shared ? zek::wire::process(CCmdServerEcho(), package, echoed, 1, 0)
                               : CCmdServerEcho::CCmdServerEcho_Process(package, echoed, 2, 0));
      if (package) package->Reset();
      results.push_back(shared ? zek::wire::process(CCmdServerEcho(), package, nullptr, 1, 0)
                               : CCmdServerEcho::CCmdServerEcho_Process(package, nullptr, 2, 0));
    }
    std::string said = testing::PrintToString(results) + testing::PrintToString(log.messages()) +
                       testing::PrintToString(log.errors());
    for (std::string& call : calls) said += " " + call.substr(2);
    return said;
  };
  const std::string shared = run(true);
  EXPECT_EQ(run(false), shared);
  EXPECT_THAT(shared, HasSubstr(" on 41 off 41 41"));
}

TEST(CommandSocketPackages, ArriveWholeThoughTheHostSendsMoreFromInsideASendOrAHandler) {
  // A host that counts its traffic sends from inside the count of a command, on the same
  // connection and on another of the thread's, and a handler answers each command from inside its
  // dispatch: every command arrives as it was written, in the order of the writes, every round.
  std::vector<Found> arrived, elsewhere, answers;
  const auto note = [](CCommandSocket*, CCmdPackager* package, platform::UserWord list,
                       platform::UserWord) { foundList(list).push_back(found(*package)); };
  const auto answer = [](CCommandSocket* socket, CCmdPackager* package, platform::UserWord list,
                         platform::UserWord) {
    foundList(list).push_back(found(*package));
    CCmdServerEcho echo;
    ASSERT_TRUE(echo.Read(package));
    CCmdServerEchoReply reply;
    reply.m_Data = echo.m_Data + 1000;
    EXPECT_TRUE(reply.Send(socket));
  };
  CCmdAnalyserSocket answering(answer, reinterpret_cast<platform::UserWord>(&arrived), 0, nullptr,
                               0, 0);
  CCmdAnalyserSocket noting(note, reinterpret_cast<platform::UserWord>(&elsewhere), 0, nullptr, 0,
                            0);
  CCmdAnalyserSocket notingAnswers(note, reinterpret_cast<platform::UserWord>(&answers), 0, nullptr,
                                   0, 0);
  const auto [sender, receiver] = watchedPair(&notingAnswers, &answering);
  const auto [other, otherReceiver] = watchedPair(nullptr, &noting);
  ASSERT_TRUE(receiver && otherReceiver);

  const auto echo = [](std::uint32_t number, const wchar_t* account) {
    CCmdServerEcho command;
    command.m_Data = number;
    command.SetAddress(zek::Uuid{.time_low = number, .node = {}}, {});
    command.SetAccountName(zek::WideString(account));
    return command;
  };
  const auto written = [](const CCmdHead& command) {
    CCmdPackager package;
    EXPECT_TRUE(command.Write(&package));
    return found(package);
  };
  const auto reply = [&](std::uint32_t number) {
    CCmdServerEchoReply command;
    command.m_Data = number + 1000;
    return written(command);
  };
  std::vector<Found> expectArrived, expectElsewhere, expectAnswers;
  for (std::uint32_t round = 1; round <= 2; ++round) {
    const std::uint32_t first = 10 * round;
    const CCmdServerEcho outer = echo(first, L"outer"), inner = echo(first + 1, L"inner"),
                         beside = echo(first + 2, L"beside on another connection"),
                         after = echo(first + 3, L"");
    bool nests = true;
    sender->onSend = [&] {
      if (!std::exchange(nests, false)) return;
      EXPECT_TRUE(inner.Send(sender));
      EXPECT_TRUE(beside.Send(other));
    };
    ASSERT_TRUE(outer.Send(sender));
    ASSERT_TRUE(after.Send(sender));
    // The command sent from inside goes first, since its send ends first.
    for (const CCmdServerEcho* sent : {&inner, &outer, &after}) {
      expectArrived.push_back(written(*sent));
      expectAnswers.push_back(reply(sent->m_Data));
    }
    expectElsewhere.push_back(written(beside));
    EXPECT_TRUE(test::waitUntil([&] {
      for (WatchedSocket* socket :
           {sender.get(), receiver.get(), other.get(), otherReceiver.get()}) {
        socket->onTick(0);
      }
      return answers.size() >= expectAnswers.size() && elsewhere.size() >= expectElsewhere.size();
    }));
    EXPECT_EQ(arrived, expectArrived);
    EXPECT_EQ(elsewhere, expectElsewhere);
    EXPECT_EQ(answers, expectAnswers);
  }
  for (WatchedSocket* socket : {sender.get(), receiver.get(), other.get(), otherReceiver.get()}) {
    socket->close();
  }
}

TEST(CommandSocketPackages, ArriveWholeThoughACommandSendsAnotherOrThrowsFromItsWrite) {
  // A host's command that sends another once it is written, before it goes itself, and one that
  // throws from its write; the first is sent before and after the throw.
  struct Sending : CCmdServerEcho {
    bool Write(CCmdPackager* package) const override {
      if (!CCmdServerEcho::Write(package)) return false;
      CCmdServerEcho inner;
      inner.m_Data = m_Data + 1;
      return inner.Send(socket);
    }
    CCommandSocket* socket = nullptr;
  };
  struct Throwing : CCmdServerEcho {
    bool Write(CCmdPackager* package) const override {
      CCmdServerEcho::Write(package);
      throw std::runtime_error("thrown on purpose");
    }
  };
  std::vector<Found> arrived, expected;
  CCmdAnalyserSocket noting([](CCommandSocket*, CCmdPackager* package, platform::UserWord list,
                               platform::UserWord) { foundList(list).push_back(found(*package)); },
                            reinterpret_cast<platform::UserWord>(&arrived), 0, nullptr, 0, 0);
  const auto [sender, receiver] = watchedPair(nullptr, &noting);
  ASSERT_TRUE(receiver);
  const auto written = [](std::uint32_t number) {
    CCmdServerEcho command;
    command.m_Data = number;
    CCmdPackager package;
    EXPECT_TRUE(command.Write(&package));
    return found(package);
  };
  for (const std::uint32_t number : {10u, 20u}) {
    Sending outer;
    outer.m_Data = number;
    outer.socket = sender;
    EXPECT_TRUE(outer.Send(sender));
    expected.push_back(written(number + 1));
    expected.push_back(written(number));
    EXPECT_THROW(Throwing().Send(sender), std::runtime_error);
  }
  EXPECT_TRUE(test::waitUntil([&] {
    sender->onTick(0);
    receiver->onTick(0);
    return arrived.size() >= expected.size();
  }));
  EXPECT_EQ(arrived, expected);
  sender->close();
  receiver->close();
}

TEST(CommandSocketPackages, ThatOtherThreadsWroteCommandsInAreGoneWhenTheThreadsEnd) {
  // A closed socket takes no command, but each thread first writes its command out in a package.
  const zek::Handle<CCommandSocket> socket = CCommandSocket::createInstance(nullptr);
  const auto sendFromThreads = [&] {
    constexpr int kThreads = 8;
    std::atomic<int> sent = 0;
    std::vector<std::thread> threads;
    for (int i = 0; i < kThreads; ++i) {
      threads.emplace_back([&] {
        EXPECT_FALSE(CCmdServerEcho().Send(socket));
        // All of them are alive at once, so that none takes what another left.
        ++sent;
        while (sent < kThreads) std::this_thread::yield();
      });
    }
    for (auto& thread : threads) thread.join();
  };
  // The first round sets up what stays for the program.
  sendFromThreads();
  const std::size_t heap = test::heapBytesInUse();
  for (int round = 0; round < 4; ++round) sendFromThreads();
  EXPECT_LT(test::heapBytesInUse(), heap + 4096);
}

TEST(CommandSocketTicks, GiveUpAConnectThatNothingWaitsOnAndThenConnectAgain) {
  // Nothing is sent, so only the ticks can tell that a refused connect has timed out; after it
  // the socket connects again.
  const test::LoopbackPort closed;
  const zek::Handle<CCommandSocket> socket = CCommandSocket::createInstance(nullptr);
  ASSERT_TRUE(socket->connect(L"127.0.0.1", closed.port(), false));
  EXPECT_EQ(socket->getConnectionState(), CCommandSocket::Connecting);
  for (int second = 0; second < 5; ++second) {
    socket->onTick(1000);
    ASSERT_FALSE(socket->isInvalid()) << second;
  }
  socket->onTick(1000);
  EXPECT_TRUE(socket->isInvalid());

  test::LoopbackPort port;
  port.listen();
  ASSERT_TRUE(socket->connect(L"127.0.0.1", port.port(), false));
  const platform::net::UniqueSocket peer = port.accept();
  EXPECT_TRUE(test::waitUntil([&] {
    socket->onTick(0);
    return socket->getConnectionState() == CCommandSocket::Connected;
  }));
  socket->close();
}

TEST(CommandSocketTicks, ReadNoClockInATickThatHandlesTheOnlyPacketThatArrived) {
  // A tick's budget matters only where another packet may follow; the clock, which costs about
  // as much as a small command, is then left alone. Each round sends one echo, the first with the
  // stream's seed ahead of it.
  static std::atomic<int> clockReads;
  struct CountedClock {
    CountedClock() {
      zek::setTimeTickSource([] { return static_cast<unsigned int>(++clockReads); });
    }
    ~CountedClock() { zek::setTimeTickSource(nullptr); }
  };
  CCmdAnalyserSocket analyser;
  int handled = 0;
  analyser.Install(
      CCmdServerEcho::kCommandId, CCmdServerEcho::CCmdServerEcho_ProcessSocket,
      [](CCommandSocket*, CCmdHead*, platform::UserWord count, platform::UserWord) {
        ++*reinterpret_cast<int*>(count);
      },
      reinterpret_cast<platform::UserWord>(&handled), 0);
  const auto [sender, receiver] = watchedPair(nullptr, &analyser);
  ASSERT_TRUE(sender && receiver);
  for (int round = 1; round <= 3; ++round) {
    SCOPED_TRACE(round);
    ASSERT_TRUE(CCmdServerEcho().Send(sender));
    sender->onTick(0);
    const CountedClock clock;
    clockReads = 0;
    EXPECT_TRUE(test::waitUntil([&] {
      receiver->onTick(0);
      return handled == round;
    }));
    EXPECT_EQ(clockReads, 0);
  }
}

TEST(CommandSocketTicks, TakeAPacketLargerThanAFrameAndThoseBehindItWithoutCuttingATickShort) {
  // The clock stands still, so no tick runs out of time: each goes on until it has read all that
  // has arrived, though the first pieces of a packet that spans three frames complete none, and
  // none leaves work for the next. What the connection's window holds back arrives meanwhile.
  const test::ManualClock clock;
  int handled = 0;
  CCmdAnalyserSocket analyser([](CCommandSocket*, CCmdPackager*, platform::UserWord count,
                                 platform::UserWord) { ++*reinterpret_cast<int*>(count); },
                              reinterpret_cast<platform::UserWord>(&handled), 0, nullptr, 0, 0);
  const auto [sender, receiver] = watchedPair(nullptr, &analyser);
  ASSERT_TRUE(sender && receiver);
  CCmdPackager large;
  large.SetCmdID(0x3000);
  ASSERT_TRUE(large.Write(std::string(150 << 10, 'r').data(), 150 << 10));
  ASSERT_TRUE(sender->send(large));
  for (int i = 0; i < 5; ++i) {
    CCmdPackager small;
    small.SetCmdID(0x3001);
    ASSERT_TRUE(small.Write(i));
    ASSERT_TRUE(sender->send(small));
  }
  EXPECT_TRUE(test::waitUntil([&] {
    sender->onTick(0);
    receiver->onTick(0);
    EXPECT_FALSE(receiver->hasWorkNextTick());
    return handled == 6;
  }));
  EXPECT_FALSE(sender->hasOutputWaiting());
}

/// A socket is a task that its system holds by handle, so none can be copied or moved.
template <class... Sockets>
void expectNeitherCopiedNorMoved() {
  EXPECT_FALSE((std::is_copy_constructible_v<Sockets> || ...));
  EXPECT_FALSE((std::is_copy_assignable_v<Sockets> || ...));
  EXPECT_FALSE((std::is_move_constructible_v<Sockets> || ...));
  EXPECT_FALSE((std::is_move_assignable_v<Sockets> || ...));
}

TEST(Sockets, AreNeitherCopiedNorMoved) {
  expectNeitherCopiedNorMoved<CCommandSocket, CFrameworkClientSocket, CFrameworkClientProxySocket,
                              CFrameworkServerSocket, UdpClientSocket, UdpServerSocket>();
}

/// Hosts declare these without const, and link against them so.
template <class Client, class UdpServer>
concept DescribePeersAsHostsDeclare = requires {
  static_cast<zek::WideString (Client::*)()>(&Client::GetIP);
  static_cast<zek::WideString (Client::*)()>(&Client::GetServerName);
  static_cast<zek::WideString (Client::*)()>(&Client::GetVersion);
  static_cast<const zek::WideString& (UdpServer::*)()>(&UdpServer::GetIP);
  static_cast<std::uint16_t (UdpServer::*)()>(&UdpServer::GetPort);
  static_cast<int (UdpServer::*)()>(&UdpServer::GetClientCount);
};

TEST(Sockets, HaveTheSignaturesThatHostsLinkAgainst) {
  EXPECT_TRUE((DescribePeersAsHostsDeclare<CFrameworkClientSocket, UdpServerSocket>));
}

}  // namespace
