#include "zek/net/TcpStream.h"

#include <gmock/gmock.h>

#include <climits>
#include <string>
#include <utility>
#include <vector>

#include "core_support/LogCapture.h"
#include "net/Streams.h"
#include "net/tcp/TcpFixtures.h"
#include "support/Peer.h"
#include "support/Sockets.h"

namespace zek {
namespace {

using ::testing::ElementsAre;

constexpr int kFullFrame = StreamScrambler::kMaxPayload;

class TcpStreamTest : public ::testing::Test {
 protected:
  /// Connects the stream, and gives the other end.
  TcpSecureConnection& connect() {
    EXPECT_TRUE(stream_->connect(L"127.0.0.1", server_->port(), true));
    EXPECT_TRUE(server_->waitFor(server_->connections.size() + 1));
    return *server_->connections.back();
  }

  int write(std::string_view bytes) {
    return stream_->write(bytes.data(), static_cast<int>(bytes.size()));
  }

  using Server = test::CollectingServer<TcpSecureConnection>;
  Handle<Server> server_ = Server::createInstance();
  Handle<TcpStream> stream_ = TcpStream::createInstance();
  char byte_ = 0;
};

TEST_F(TcpStreamTest, TakesAnyAmountAtOnceAndDeliversItToPythonInOrder) {
  const std::string data = test::noise(3'000'000);
  auto python = test::Peer::python("secure_echo.py", {std::to_string(data.size())});
  ASSERT_TRUE(stream_->connect(L"127.0.0.1", std::stoi(python.readLine()), false));
  ASSERT_TRUE(stream_->setBufferSize(16384, 1 << 20));

  std::string_view rest = data;
  for (const int size : {100'000, 10, 65'535, 1, 2'000'000}) {
    EXPECT_EQ(write(rest.substr(0, size)), size);
    rest.remove_prefix(size);
    if (size != 100'000) stream_->onTick(0);
  }
  EXPECT_EQ(write(rest), std::ssize(rest));

  EXPECT_TRUE(test::receiveUpTo(*stream_, data.size() + 1) == data);
  EXPECT_EQ(stream_->getConnectionState(), TcpConnection::PeerClosed);
  EXPECT_EQ(python.wait(), 0);
}

TEST_F(TcpStreamTest, ReportsOnlyWhetherItHasASocket) {
  EXPECT_EQ(write("lost"), -1);
  EXPECT_EQ(stream_->flush(), -1);
  EXPECT_EQ(stream_->available(), -1);
  EXPECT_EQ(stream_->peek(&byte_, 1), -1);
  EXPECT_EQ(stream_->read(&byte_, 1), -1);

  TcpSecureConnection& peer = connect();
  EXPECT_EQ(stream_->available(), INT_MAX);
  EXPECT_EQ(stream_->peek(&byte_, 1), 0);
  EXPECT_EQ(stream_->read(&byte_, 1), 0);

  write("hello");
  stream_->onTick(0);
  EXPECT_EQ(test::receiveUpTo(peer, 2), "he");
  EXPECT_EQ(peer.available(), 3);
}

TEST_F(TcpStreamTest, ClosingSendsWhatFitsDropsTheRestAndStartsAfresh) {
  TcpSecureConnection& first = connect();
  const std::string data = test::noise(9'000'000);
  ASSERT_TRUE(stream_->setBufferSize(100'000, 100'000));
  write(data);
  stream_->close();
  const std::string arrived = test::receiveUpTo(first, data.size());
  EXPECT_TRUE(!arrived.empty() && arrived.size() < data.size() && data.starts_with(arrived));

  TcpSecureConnection& second = connect();
  write("last words");
  stream_ = nullptr;
  EXPECT_EQ(test::receiveUpTo(second, 100), "last words");
}

TEST_F(TcpStreamTest, DeliversSmallAndLargeSendsInOrderAcrossTicksClosesAndReconnects) {
  // Sends about the size where a small one ends, several to a tick, some that grow past it within
  // one tick, sizes on either side of each way of copying a send, and a close right behind the
  // last bytes; then the same on a second connection.
  const std::vector<std::vector<int>> ticks = {
      {1},          {127, 1},       {128},      {129},  {100, 28, 1},
      {60, 60, 60}, {5, 70'000, 5}, {128, 128}, {3, 2}, {4, 7, 8, 9, 16, 17, 32, 33, 64, 65}};
  for (int connection = 0; connection < 2; ++connection) {
    SCOPED_TRACE(connection);
    TcpSecureConnection& peer = connect();
    std::string sent;
    for (const std::vector<int>& tick : ticks) {
      for (const int size : tick) {
        const std::string bytes = test::noise(size, size + static_cast<int>(sent.size()));
        EXPECT_EQ(write(bytes), size);
        sent += bytes;
      }
      stream_->onTick(0);
    }
    const std::string tail = test::noise(130, connection);
    EXPECT_EQ(write(tail), 130);
    sent += tail;
    stream_->close();
    EXPECT_TRUE(test::receiveUpTo(peer, sent.size() + 1) == sent);
  }
}

TEST_F(TcpStreamTest, DeliversEverySmallSizeThatFillsTheSendBufferToItsEndOrOnlyPartlyFits) {
  // Each small send lands after a large one that leaves it a byte more room than it needs, just
  // the room, a byte less, or one byte; what does not fit waits behind it.
  TcpSecureConnection& peer = connect();
  std::string sent, arrived;
  char chunk[1 << 16];
  for (int size = 0; size <= 65; ++size) {
    for (const int room : {size + 1, size, size - 1, 1}) {
      if (room < 1) continue;
      SCOPED_TRACE(testing::Message() << size << " bytes into " << room);
      const std::string before = test::noise(kFullFrame - room, size * 100 + room);
      const std::string bytes = test::noise(size, size * 100 + room + 1);
      ASSERT_EQ(write(before), std::ssize(before));
      ASSERT_EQ(write(bytes), size);
      ASSERT_EQ(write("."), 1);
      sent += before + bytes + ".";
      ASSERT_TRUE(test::waitUntil([&] {
        stream_->onTick(0);
        peer.onTick(0);
        for (int count; (count = peer.receive(chunk, sizeof chunk)) > 0;) {
          arrived.append(chunk, count);
        }
        return arrived.size() >= sent.size() && !stream_->hasOutputWaiting();
      }));
      ASSERT_TRUE(arrived == sent);
    }
  }
}

TEST_F(TcpStreamTest, HasOutputWaitingUntilTheLastByteOfALargeWriteHasLeft) {
  // Far more than the send buffer and the socket take at once, so that most of it waits in the
  // cache behind them.
  TcpSecureConnection& peer = connect();
  ASSERT_TRUE(stream_->setBufferSize(16384, 16384));
  const std::string data = test::noise(1'000'000);
  EXPECT_EQ(write(data), std::ssize(data));
  std::string arrived;
  char chunk[1 << 16];
  ASSERT_TRUE(test::waitUntil([&] {
    stream_->onTick(0);
    peer.onTick(0);
    for (int count; (count = peer.receive(chunk, sizeof chunk)) > 0;) arrived.append(chunk, count);
    return !stream_->hasOutputWaiting();
  }));
  // Only what the sockets still carry may follow: the stream is not ticked again.
  arrived += test::receiveUpTo(peer, data.size() - arrived.size());
  EXPECT_TRUE(arrived == data);
}

/// The payload lengths of the frames in a raw stream, behind its seed.
std::vector<int> frameLengths(std::string_view wire) {
  std::vector<int> lengths;
  for (std::size_t at = 4; at + 2 <= wire.size();) {
    const int length =
        static_cast<unsigned char>(wire[at]) | static_cast<unsigned char>(wire[at + 1]) << 8;
    lengths.push_back(length);
    at += 2 + length + 4;
  }
  return lengths;
}

/// What a raw stream carries, as a peer reads it.
std::string decoded(std::string wire) {
  StreamScrambler reader({
      .read =
          [&](void* buffer, int size) {
            const auto count = wire.copy(static_cast<char*>(buffer), size);
            wire.erase(0, count);
            return static_cast<int>(count);
          },
      .write = [](const void*, int) { return -1; },
      .describe = [] { return WideString(L"the stream"); },
  });
  std::string plain, chunk(1 << 16, '\0');
  for (int count; (count = reader.read(chunk.data(), static_cast<int>(chunk.size()))) > 0;) {
    plain.append(chunk, 0, count);
  }
  EXPECT_FALSE(reader.hasError());
  return plain;
}

TEST_F(TcpStreamTest, CutsFramesWhereTheTicksAndTheFrameSizeCutThemThroughStallsAndTheCache) {
  test::LoopbackPort port;
  port.listen();
  ASSERT_TRUE(stream_->connect(L"127.0.0.1", port.port(), true));
  const auto peer = port.accept();
  ASSERT_TRUE(stream_->setBufferSize(16384, 16384));

  std::string sent, wire;
  std::vector<int> expected;
  int step = 0;
  // Each tick's writes, which `frames` expects in frames of those lengths; a tick sends either
  // way that a stream's owner may ask, by turns.
  const auto tick = [&](const std::vector<int>& writes, const std::vector<int>& frames) {
    for (const int size : writes) {
      const std::string bytes = test::noise(size, size + static_cast<int>(sent.size()));
      EXPECT_EQ(write(bytes), size);
      sent += bytes;
    }
    if (++step % 2 == 0) {
      stream_->sendWaiting();
    } else {
      stream_->onTick(0);
    }
    expected.insert(expected.end(), frames.begin(), frames.end());
  };
  // Reads while ticking until all has left, and then all that the sockets still carry.
  const auto drain = [&] {
    char chunk[1 << 16];
    ASSERT_TRUE(test::waitUntil([&] {
      stream_->sendWaiting();
      while (platform::net::waitReadable(peer.get(), 0) > 0) {
        const int count = platform::net::receive(peer.get(), chunk, sizeof chunk);
        if (count <= 0) break;
        wire.append(chunk, count);
      }
      return !stream_->hasOutputWaiting();
    }));
    std::size_t size = 4;
    for (const int length : expected) size += 2 + length + 4;
    wire += test::receiveUpTo(peer, size - wire.size());
  };

  // The peer reads nothing yet, and these fit into the sockets at once.
  tick({1}, {1});
  tick({127, 1}, {128});
  tick({128}, {128});
  tick({129}, {129});
  tick({60, 60, 60}, {180});
  tick({5, 3000, 5}, {3010});

  // Far more than the sockets take, behind bytes that the scrambler has gathered but not sent:
  // most of it waits, in a frame that has partly left, in the frame being gathered, and in the
  // cache, and what follows joins it there. Once the peer reads, it leaves in whole frames and a
  // last short one.
  EXPECT_EQ(write(test::noise(1000, 1)), 1000);
  sent += test::noise(1000, 1);
  EXPECT_EQ(stream_->flush(), 0);
  tick({1'000'000}, {});
  tick({10}, {});
  tick({100, 5}, {});
  ASSERT_TRUE(stream_->hasOutputWaiting());
  expected.insert(expected.end(), 15, kFullFrame);
  expected.push_back(1'001'115 - 15 * kFullFrame);
  drain();

  // Once nothing waits, a tick's bytes leave in frames of their own, the large ones through the
  // cache, also where the socket takes a frame in pieces.
  const std::vector<std::pair<std::vector<int>, std::vector<int>>> drained = {
      {{1}, {1}},
      {{300}, {300}},
      {{70'000}, {kFullFrame, 70'000 - kFullFrame}},
      {{kFullFrame}, {kFullFrame}},
      {{kFullFrame + 1}, {kFullFrame, 1}},
      {{2, kFullFrame + 3, 4}, {kFullFrame, 9}},
  };
  for (const auto& [writes, frames] : drained) {
    tick(writes, frames);
    drain();
  }

  EXPECT_EQ(frameLengths(wire), expected);
  EXPECT_TRUE(decoded(wire) == sent);
}

TEST_F(TcpStreamTest, ADamagedFrameFailsReadsButLeavesTheConnectionUp) {
  test::LogCapture log;
  test::LoopbackPort port;
  port.listen();
  ASSERT_TRUE(stream_->connect(L"127.0.0.1", port.port(), true));
  const auto peer = port.accept();
  ASSERT_TRUE(test::sendAll(peer, std::string_view("seed\1\0xsum!", 11)));

  EXPECT_EQ(test::receiveUpTo(*stream_, 1), "");
  EXPECT_EQ(stream_->read(&byte_, 1), -1);
  EXPECT_TRUE(stream_->hasScramblerError());
  EXPECT_EQ(stream_->getConnectionState(), TcpConnection::Connected);
  EXPECT_THAT(log.errors(), ElementsAre("Data CRC Error! (" + port.address().toString() + ")"));

  stream_->close();
  EXPECT_FALSE(stream_->hasScramblerError());
}

}  // namespace
}  // namespace zek
