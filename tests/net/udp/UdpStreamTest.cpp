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

/// A relay's seed and its ways of spoiling the road (see lossy_relay.py), and the bytes to carry.
struct Spoiling {
  std::string seed;
  std::vector<std::string> mix;
  std::size_t out;
  std::size_t back;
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

  /// Writes both ways and ticks until every byte has come back, a side has failed, or nothing
  /// has moved for a while.
  void exchange(const Pair& pair, const std::string& out, const std::string& back) {
    constexpr std::size_t kChunk = 50'000;
    std::string heardNear;
    std::string heardFar;
    std::size_t written = 0;
    char buffer[70'000];
    const auto write = [&](Stream& stream, const std::string& bytes, std::size_t start) {
      if (start >= bytes.size()) return;
      stream.write(bytes.data() + start, static_cast<int>(std::min(kChunk, bytes.size() - start)));
    };
    const auto drain = [&](Stream& stream, std::string& heard) {
      for (int count; (count = stream.read(buffer, sizeof buffer)) > 0;)
        heard.append(buffer, count);
    };
    const auto heard = [&] { return heardNear.size() + heardFar.size(); };
    const auto connected = [&] {
      return pair.near->getConnectionState() == Stream::Connected &&
             pair.far->getConnectionState() == Stream::Connected;
    };
    // The servers are ticked without a pause, so that the test takes as long as the protocol.
    auto lastMove = std::chrono::steady_clock::now();
    for (std::size_t before = 0; heard() < out.size() + back.size() && connected();) {
      if (written < std::max(out.size(), back.size())) {
        write(*pair.near, out, written);
        write(*pair.far, back, written);
        written += kChunk;
      }
      servers.tick();
      drain(*pair.near, heardNear);
      drain(*pair.far, heardFar);
      const auto now = std::chrono::steady_clock::now();
      if (heard() > before) {
        before = heard();
        lastMove = now;
      } else if (now - lastMove > std::chrono::seconds(10)) {
        break;
      }
    }
    EXPECT_TRUE(heardFar == out) << heardFar.size() << " of " << out.size();
    EXPECT_TRUE(heardNear == back) << heardNear.size() << " of " << back.size();
  }

  void carry(const Spoiling& run);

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

/// Carries the bytes through the relay, each run on a connection of its own.
void UdpStreamTest::carry(const Spoiling& run) {
  std::vector<std::string> arguments = {std::to_string(server->getPort()), run.seed};
  arguments.insert(arguments.end(), run.mix.begin(), run.mix.end());
  std::string trace = "lossy_relay.py";
  for (const std::string& argument : arguments) trace += " " + argument;
  SCOPED_TRACE(trace);
  auto relay = test::Peer::python("lossy_relay.py", arguments);
  const Pair pair = connect(static_cast<std::uint16_t>(std::stoi(relay.readLine())));
  exchange(pair, test::noise(run.out, 1), test::noise(run.back, 2));
  EXPECT_EQ(pair.near->getConnectionState(), Stream::Connected);
  EXPECT_EQ(pair.far->getConnectionState(), Stream::Connected);
  EXPECT_EQ(log.errors(), test::LogCapture::Lines{});
  // The last acknowledgements may still be on the road when the relay ends, and ends left open
  // would give up on them while the next runs go on.
  pair.near->close();
  pair.far->close();
}

// A late package carries an old acknowledgement. Mostly one way, acknowledgements ride on control
// packages, whose numbers stay in the receiver's window.
TEST_F(UdpStreamTest, CarriesEveryByteThroughLossReorderingAndOldCopies) {
  constexpr std::size_t kSize = 4 << 20;
  constexpr std::size_t kLittle = 64 << 10;
  carry({"1", {"loss=10", "swap=3", "late=2"}, kSize, kSize});
  EXPECT_FALSE(log.warnings().empty()) << "late copies were refused";
  carry({"1", {"loss=3", "hold=10", "replay=3"}, kSize, kLittle});
  carry({"1", {"hold=10", "replay=5"}, kSize, kLittle});
  carry({"2", {"loss=10", "hold=10", "replay=3"}, kLittle, kSize});
}

// Copies held back up to 1.5 s come whole rounds of numbers late at loopback speed, and losses
// that heavy leave each end waiting on the other unless both keep asking.
TEST_F(UdpStreamTest, CarriesEveryByteThroughHeavyLossAndCopiesRoundsLate) {
  constexpr std::size_t kSize = 4 << 20;
  for (const std::string seed : {"1", "2", "3"}) {
    carry({seed, {"loss=30", "hold=10", "copy=3"}, kSize, kSize});
  }
}

TEST_F(UdpStreamTest, SoakCarriesFiftyMegabytesEachWayThroughHeavyLoss) {
  if (!std::getenv("ZEK_SOAK")) GTEST_SKIP() << "a soak test: ZEK_SOAK=1 runs it";
  constexpr std::size_t kSize = 50'000'000;
  for (const std::string seed : {"1", "2", "3"}) {
    carry({seed, {"loss=30", "hold=10"}, kSize, kSize});
    carry({seed, {"loss=30", "hold=10", "replay=3"}, kSize, kSize});
  }
  for (int seed = 1; seed <= 10; ++seed) {
    carry({std::to_string(seed), {"loss=30", "hold=10", "copy=3"}, kSize, kSize});
  }
}

}  // namespace
