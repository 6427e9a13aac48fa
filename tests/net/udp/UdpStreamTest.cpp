#include <algorithm>

#include "../Streams.h"
#include "UdpFixtures.h"
#include "core_support/LogCapture.h"
#include "support/Peer.h"
#include "zek/net/UdpStream.h"

namespace {

using Stream = zek::UdpStream;
using Accepting = test::AcceptingServer<Stream>;

struct Pair {
  zek::Handle<Stream> near;
  zek::Handle<Stream> far;
};

class UdpStreamTest : public testing::Test {
 protected:
  /// Two streams between two servers, perhaps by way of another port.
  Pair connect(std::uint16_t viaPort = 0) {
    const auto near = servers.own(Stream::createInstance());
    EXPECT_TRUE(near->connect(client, L"127.0.0.1", viaPort ? viaPort : server->getPort(), {}));
    EXPECT_TRUE(servers.tickUntil([&] {
      return near->getConnectionState() == Stream::Connected && !server->accepted.empty();
    }));
    return {near, server->accepted.back()};
  }

  /// Writes both ways and ticks until every byte has come back, or a side has failed.
  void exchange(const Pair& pair, const std::string& out, const std::string& back) {
    constexpr std::size_t kChunk = 50'000;
    std::string heardNear;
    std::string heardFar;
    std::size_t written = 0;
    char buffer[70'000];
    const auto drain = [&](Stream& stream, std::string& heard) {
      for (int count; (count = stream.read(buffer, sizeof buffer)) > 0;)
        heard.append(buffer, count);
    };
    ASSERT_TRUE(servers.tickUntil([&] {
      if (written < out.size()) {
        const std::size_t size = std::min(kChunk, out.size() - written);
        pair.near->write(out.data() + written, static_cast<int>(size));
        pair.far->write(back.data() + written, static_cast<int>(size));
        written += size;
      }
      drain(*pair.near, heardNear);
      drain(*pair.far, heardFar);
      return (heardNear.size() >= back.size() && heardFar.size() >= out.size()) ||
             pair.near->getConnectionState() != Stream::Connected ||
             pair.far->getConnectionState() != Stream::Connected;
    }));
    EXPECT_TRUE(heardFar == out) << heardFar.size();
    EXPECT_TRUE(heardNear == back) << heardNear.size();
  }

  test::LogCapture log;
  test::UdpServers servers;
  zek::Handle<Accepting> server = servers.add(Accepting::create());
  zek::Handle<zek::UdpServer> client = servers.add(zek::UdpServer::createInstance());
};

TEST_F(UdpStreamTest, SendsNothingBeforeTheNextTickAndNothingOnceClosed) {
  const Pair pair = connect();
  char byte = 0;
  EXPECT_EQ(pair.near->write("hello", 5), 5);
  EXPECT_EQ(pair.far->read(&byte, 1), 0);
  EXPECT_EQ(pair.far->peek(&byte, 1), 0);
  EXPECT_EQ(pair.far->available(), 0x7FFFFFFF);
  std::string heard(5, '\0');
  ASSERT_TRUE(servers.tickUntil([&] { return pair.far->read(heard.data(), 5) == 5; }));
  EXPECT_EQ(heard, "hello");

  pair.near->close();
  EXPECT_EQ(pair.near->write("x", 1), -1);
  EXPECT_EQ(pair.near->read(&byte, 1), -1);
  EXPECT_EQ(pair.near->peek(&byte, 1), -1);
  EXPECT_EQ(pair.near->available(), -1);
  ASSERT_TRUE(servers.tickUntil([&] { return pair.far->getConnectionState() == Stream::Closed; }));
}

TEST_F(UdpStreamTest, CarriesFourMebibytesEachWayThroughLossReorderingAndLateCopies) {
  constexpr std::size_t kSize = 4 << 20;
  auto relay = test::Peer::python("lossy_relay.py", {std::to_string(server->getPort()), "1", "10"});
  const Pair pair = connect(static_cast<std::uint16_t>(std::stoi(relay.readLine())));
  exchange(pair, test::noise(kSize, 1), test::noise(kSize, 2));
  EXPECT_EQ(pair.near->getConnectionState(), Stream::Connected);
  EXPECT_TRUE(log.errors().empty());
  EXPECT_FALSE(log.warnings().empty()) << "late copies were refused";
}

}  // namespace
