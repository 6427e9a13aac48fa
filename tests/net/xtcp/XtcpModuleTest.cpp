#include <algorithm>

#include "../Streams.h"
#include "../system/Endpoint.h"
#include "../system/Talker.h"
#include "core_support/LogCapture.h"
#include "support/Peer.h"
#include "zek/net/NetTcpConnection.h"
#include "zek/net/NetXtcpConnection.h"

namespace test {

namespace {

TEST(XtcpModule, SpeaksWithAnOutsideClient) {
  Endpoint server("xtcp");
  auto peer = Peer::python("xtcp_client.py", {std::to_string(server.port)});
  server.tickUntil([&] { return peer.hasEnded(); });
  ASSERT_EQ(peer.wait(), 0);
  EXPECT_EQ(server.takeDiary(2), (Endpoint::Diary{"NetShutdown", "Evt_NetClosed"}));
  EXPECT_EQ(server.accepted.size(), 1u);
}

/// How a relay breaks each TCP connection of a session: after about so many bytes or, written as
/// "20ms", after so long; by a reset or, when polite, by an orderly close.
struct Cutting {
  std::string cuts;
  std::string spacing;
  bool polite;
  std::size_t size;
};

/// Carries the bytes each way through a relay that cuts the session's TCP connections.
void carry(const Cutting& run) {
  SCOPED_TRACE(run.spacing);
  LogCapture log;
  Endpoint server("xtcp");
  Endpoint client("xtcp");
  std::vector<std::string> arguments = {std::to_string(server.port), run.cuts, run.spacing};
  if (run.polite) arguments.emplace_back("polite");
  auto relay = Peer::python("cutting_relay.py", arguments);
  const auto session = client.connectTo(server, std::stoi(relay.readLine()));
  Talker near(session);
  Talker far(server.accepted.at(0));

  const std::string out = noise(run.size, 1);
  const std::string back = noise(run.size, 2);
  near.sayAll(out);
  far.sayAll(back);
  const auto heard = [&] { return near.heard.size() + far.heard.size(); };
  const auto ended = [&] { return !client.diary.empty() || !server.diary.empty(); };
  // A slow build takes longer; only a pause fails.
  for (std::size_t before = 0; heard() < 2 * run.size && !ended(); before = heard()) {
    const auto moved = [&] {
      server.tick();
      return heard() > before || ended();
    };
    if (!client.tickUntil(moved, std::chrono::seconds(10))) break;
  }

  EXPECT_TRUE(far.heard == out && near.heard == back)
      << far.heard.size() << " and " << near.heard.size() << " of " << run.size;
  EXPECT_EQ(client.diary, Endpoint::Diary{});
  EXPECT_EQ(server.diary, Endpoint::Diary{});
  const auto isRestore = [](const std::string& line) {
    return line.starts_with("Xtcp connection was restored. (127.0.0.1:");
  };
  const auto restores = std::ranges::count_if(log.messages(), isRestore);
  // Orderly closes come as long as the transfer lasts.
  if (run.polite) {
    EXPECT_GE(restores, 2 * 5);
  } else {
    EXPECT_EQ(restores, 2 * std::stoi(run.cuts));
  }
}

TEST(XtcpModule, CarriesEveryByteThroughResetsAndOrderlyClosesWithoutAnEvent) {
  carry({"5", "6000000", false, 20 << 20});
  carry({"100000", "20ms", true, 20 << 20});
}

TEST(XtcpModule, SoakCarriesFiftyMegabytesEachWayThroughOrderlyCloses) {
  if (!std::getenv("ZEK_SOAK")) GTEST_SKIP() << "a soak test: ZEK_SOAK=1 runs it";
  carry({"100000", "20ms", true, 50'000'000});
}

TEST(NetXtcpConnection, LetsGoOfItsTcpConnectionWhenGivenNone) {
  const auto connection = zek::NetXtcpConnection::createInstance();
  EXPECT_TRUE(connection->attach(zek::NetTcpConnection::createInstance()));
  EXPECT_FALSE(connection->isInvalid());
  EXPECT_FALSE(connection->attach(nullptr));
  EXPECT_TRUE(connection->isInvalid());
  connection->close();
}

TEST(XtcpMessages, AreRegisteredUnderTheirIds) {
  const auto message = zek::Unknown::RtFactory::createClassInstance(0xDEFDEFC0);
  ASSERT_TRUE(message);
  EXPECT_EQ(message->getClassName(), zek::WideString(L"XtcpImHere"));
  EXPECT_EQ(streamed(zek::Handle<zek::Message>(message)),
            fromHex("4F C0EFFDDE 00000000 00000000 00000000 00000000 00"));
}

}  // namespace
}  // namespace test
