#include <algorithm>
#include <iterator>
#include <optional>
#include <string_view>

#include "../Streams.h"
#include "../system/Endpoint.h"
#include "../system/Talker.h"
#include "UdpFixtures.h"
#include "core_support/LogCapture.h"
#include "core_support/ManualClock.h"
#include "platform/Bytes.h"
#include "support/Peer.h"
#include "zek/core/MemoryStream.h"
#include "zek/net/NetMessages.h"
#include "zek/net/NetUdpSystem.h"
#include "zek/net/UdpStream.h"

namespace {

using Diary = test::Endpoint::Diary;

/// A UDP module, and raw connections to it whose bytes the test writes.
class NetUdpModuleTest : public testing::Test {
 protected:
  template <class Connection>
  zek::Handle<Connection> connect() {
    auto connection = servers.own(Connection::createInstance());
    const std::size_t before = module.accepted.size();
    EXPECT_TRUE(connection->connect(client, L"127.0.0.1", module.port, module.socketId));
    EXPECT_TRUE(servers.tickUntil([&] {
      module.tick();
      return connection->getConnectionState() == Connection::Connected &&
             module.accepted.size() > before;
    }));
    return connection;
  }

  /// What the module's sessions have seen once `done`, or else an entry in the diary.
  Diary diaryAfter(const std::function<void()>& write, const std::function<bool()>& done = {}) {
    write();
    servers.tickUntil([&] {
      module.tick();
      return done ? done() : !module.diary.empty();
    });
    return std::exchange(module.diary, {});
  }

  test::LogCapture log;
  test::Endpoint module{"udp"};
  test::UdpServers servers;
  zek::Handle<zek::UdpServer> client = servers.add(zek::UdpServer::createInstance());
};

TEST_F(NetUdpModuleTest, SkipsWhatItCannotDecodeAndEndsABrokenStream) {
  const auto stream = connect<zek::UdpStream>();
  EXPECT_EQ(module.accepted[0]->getPeerSocketId(), client->getSocketId());
  EXPECT_EQ(diaryAfter([&] { stream->write("\x04\0\0\0\xFF\xFF\xFF\x7F", 8); },
                       [&] { return log.contains("Error ClassId!"); }),
            Diary{});
  EXPECT_TRUE(module.accepted[0]->isConnected());

  EXPECT_EQ(diaryAfter([&] { stream->write("\xFF\xFF\xFF\xFF", 4); }), Diary{"Evt_NetError"});

  // A damaged frame would otherwise read as silence, for ever.
  const auto garbage = connect<zek::UdpReliableConnection>();
  const std::string noise = test::noise(70'000);
  EXPECT_EQ(diaryAfter([&] { garbage->send(noise.data(), static_cast<int>(noise.size())); }),
            Diary{"Evt_NetError"});
  EXPECT_TRUE(log.contains("Data CRC Error!"));
}

TEST_F(NetUdpModuleTest, AnnouncesWhatArrivedWithThePeersCloseBeforeTheClose) {
  const auto message = zek::MemoryStream::createInstance();
  zek::OutputStream packet(message);
  const zek::Handle<zek::Message> start = zek::NetStart::createInstance();
  packet << std::uint32_t{0} << start->getClassId();
  start->exportTo(packet);
  std::string bytes(message->available(), '\0');
  message->read(bytes.data(), static_cast<int>(bytes.size()));
  // The packet's length goes in front once the body is written.
  platform::storeLittle(reinterpret_cast<std::uint8_t*>(bytes.data()),
                        static_cast<std::uint32_t>(bytes.size() - 4));

  for (int round = 0; round < 5; ++round) {
    const auto stream = connect<zek::UdpStream>();
    stream->write(bytes.data(), static_cast<int>(bytes.size()));
    servers.tick();
    stream->close();
    EXPECT_EQ(diaryAfter([] {}, [&] { return module.diary.size() >= 2; }),
              (Diary{"NetStart", "Evt_NetClosed"}));
  }
}

// Numbers and epochs come round again every 2048 packages. A copy that late is older than any
// package now in the window, and is dropped by its tick; where the ticks cannot tell (here the
// clock stands still), the copy passes for new data, and the session ends without handing up
// anything wrong: the receiver's sum fails, or the sender hears an acknowledgement of the package
// that the copy stood in for before it sent that package, or both. An end that finds the fault
// logs it once and ends; the other hears its close, unless it has found the fault too.
TEST(NetUdpModule, DropsLateCopiesByTheirTickOrEndsAtOnceWhereTheTickCannotTell) {
  // Long enough for copies late by up to 1.5 s to come, at loopback speed.
  constexpr std::size_t kSize = 16 << 20;
  struct Case {
    const char* mix;
    bool clockStands;
  };
  for (const Case run : {Case{"twin=5", false}, Case{"early=1", false}, Case{"copy=3", false},
                         Case{"twin=5", true}, Case{"early=1", true}}) {
    SCOPED_TRACE(std::string(run.mix) + (run.clockStands ? ", the clock standing" : ""));
    std::optional<test::ManualClock> clock;
    if (run.clockStands) clock.emplace();
    test::LogCapture log;
    test::Endpoint server("udp");
    test::Endpoint client("udp");
    // The relay may drop a datagram when its socket is full, so resends must come due.
    server.realTime = client.realTime = true;
    auto relay = test::Peer::python("lossy_relay.py", {std::to_string(server.port), "1", run.mix});
    const auto session = client.connectTo(server, std::stoi(relay.readLine()));
    test::Talker near(session);
    test::Talker far(server.accepted.at(0));
    const std::string out = test::noise(kSize, 1);
    near.sayAll(out);
    // Where the session is to end, it has ended once both ends have said so: either end may
    // be the first, or the only one, to find the fault.
    server.tickUntil([&] {
      client.tick();
      if (far.heard.size() == kSize) return true;
      return !server.diary.empty() && (!run.clockStands || !client.diary.empty());
    });

    EXPECT_TRUE(out.starts_with(far.heard)) << far.heard.size();
    if (run.clockStands) {
      EXPECT_LT(far.heard.size(), kSize);
      const test::LogCapture::Lines errors = log.errors();
      const auto told = [&](std::string_view text) {
        return std::ranges::count_if(
            errors, [&](const std::string& line) { return line.starts_with(text); });
      };
      const auto badSum = told("Data CRC Error!");
      const auto ackedUnsent = told("UdpReliableConnection: acknowledged beyond what was sent");
      EXPECT_EQ(badSum + ackedUnsent, std::ssize(errors)) << testing::PrintToString(errors);
      EXPECT_LE(badSum, 1);
      EXPECT_LE(ackedUnsent, 1);
      EXPECT_EQ(client.diary, Diary{ackedUnsent ? "Evt_NetAbort" : "Evt_NetClosed"});
      // The sender's close may reach the receiver before its sum fails, and then the close is what
      // it tells; a receiver still connected when its sum fails ends with an error.
      if (!ackedUnsent || server.diary != Diary{"Evt_NetClosed"}) {
        EXPECT_EQ(server.diary, Diary{"Evt_NetError"});
        EXPECT_EQ(badSum, 1);
      }
    } else {
      EXPECT_EQ(far.heard.size(), kSize);
      EXPECT_EQ(server.diary, Diary{});
      EXPECT_EQ(log.errors(), test::LogCapture::Lines{});
      EXPECT_FALSE(log.warnings().empty()) << "no late copy was refused";
    }
  }
}

TEST(NetUdpModuleFactory, PicksUdpWhateverTheCaseAndPassesEveryPort) {
  EXPECT_TRUE(zek::Handle<zek::NetUdpModule>(zek::createNetModule(L"UDP", 0)));
  const auto system = zek::NetUdpSystem::createInstance(static_cast<short>(65535));
  EXPECT_EQ(system->getPort(), 65535);
}

}  // namespace
