#include "zek/net/TcpStream.h"

#include <gmock/gmock.h>

#include <climits>

#include "core_support/LogCapture.h"
#include "net/Streams.h"
#include "net/tcp/TcpFixtures.h"
#include "support/Peer.h"
#include "support/Sockets.h"

namespace zek {
namespace {

using ::testing::ElementsAre;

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
  // one tick, and a close right behind the last bytes; then the same on a second connection.
  const std::vector<std::vector<int>> ticks = {
      {1}, {127, 1}, {128}, {129}, {100, 28, 1}, {60, 60, 60}, {5, 70'000, 5}, {128, 128}, {3, 2}};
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
