#include <algorithm>

#include "../Streams.h"
#include "../system/Endpoint.h"
#include "core_support/LogCapture.h"
#include "support/Peer.h"
#include "zek/core/Buffer.h"
#include "zek/core/PropertyDefinition.h"
#include "zek/net/NetTcpConnection.h"
#include "zek/net/NetXtcpConnection.h"

namespace test {

class Blob : public zek::Message {
 public:
  ZEK_MESSAGE(Blob, zek::Message)
  zek::Buffer bytes;
};

ZEK_DEFINE_MESSAGE(Blob, bytes)

namespace {

/// One end of a transfer in both directions.
struct Talker {
  explicit Talker(zek::NetSession* session) : session(session) {
    session->getMessageDispenser().setMessageHandler(this, &Talker::onBlob);
  }

  void say(std::string_view text) const {
    const auto blob = Blob::createInstance();
    blob->bytes.setBufferSize(static_cast<int>(text.size()));
    text.copy(static_cast<char*>(blob->bytes.getBuffer()), text.size());
    EXPECT_TRUE(session->send(blob));
  }

  void onBlob(Blob* blob) {
    heard.append(static_cast<const char*>(blob->bytes.getBuffer()), blob->bytes.getBufferSize());
  }

  zek::NetSession* session;
  std::string heard;
};

TEST(XtcpModule, SpeaksWithAnOutsideClient) {
  Endpoint server("xtcp");
  auto peer = Peer::python("xtcp_client.py", {std::to_string(server.port)});
  server.tickUntil([&] { return peer.hasEnded(); });
  ASSERT_EQ(peer.wait(), 0);
  EXPECT_EQ(server.takeDiary(2), (Endpoint::Diary{"NetShutdown", "Evt_NetClosed"}));
  EXPECT_EQ(server.accepted.size(), 1u);
}

TEST(XtcpModule, CarriesEveryByteThroughFiveResetsWithoutAnEvent) {
  if (onWindows()) GTEST_SKIP() << "Under Wine a reset can read as an orderly close.";
  constexpr std::size_t kSize = 20 << 20;
  constexpr std::size_t kBlobSize = 100'003;
  LogCapture log;
  Endpoint server("xtcp");
  Endpoint client("xtcp");
  auto relay = Peer::python("resetting_relay.py", {std::to_string(server.port), "5", "6000000"});
  const auto session = client.connectTo(server, std::stoi(relay.readLine()));
  Talker near(session);
  Talker far(server.accepted.at(0));

  const std::string out = noise(kSize, 1);
  const std::string back = noise(kSize, 2);
  for (std::size_t start = 0; start < kSize; start += kBlobSize) {
    near.say(std::string_view(out).substr(start, kBlobSize));
    far.say(std::string_view(back).substr(start, kBlobSize));
  }
  client.tickUntil([&] {
    server.tick();
    return std::min(near.heard.size(), far.heard.size()) >= kSize || !client.diary.empty();
  });

  EXPECT_TRUE(far.heard == out && near.heard == back);
  EXPECT_EQ(client.diary, Endpoint::Diary{});
  EXPECT_EQ(server.diary, Endpoint::Diary{});
  const auto isRestore = [](const std::string& line) {
    return line.starts_with("Xtcp connection was restored. (127.0.0.1:");
  };
  EXPECT_EQ(std::ranges::count_if(log.messages(), isRestore), 2 * 5);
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
