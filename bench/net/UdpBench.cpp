#include <enet/enet.h>

#include <atomic>
#include <chrono>
#include <memory>
#include <random>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "support/Ratio.h"
#include "zek/net/UdpReliableConnection.h"

namespace {

namespace net = platform::net;

/// What 32 packages in flight carry.
constexpr int kWindowBytes = 32 * 1298;
constexpr int kWindows = 100;
constexpr double kTickSeconds = 0.001;
/// The messages of the rows against ENet, and how many a transfer sends without and with loss.
constexpr int kMessageSize = 1024;
constexpr int kMessages = 4096;
constexpr int kLossyMessages = 1024;
/// ENet's users who drive it for throughput keep at most this many messages unreceived.
constexpr int kUnreceived = 64;

/// Passes datagrams between one client and a server port, and loses a share of them.
class LossyRelay {
 public:
  LossyRelay(std::uint16_t serverPort, double loss)
      : server_(net::kLoopbackAddress, serverPort), loss_(loss), socket_(net::openUdp()) {
    net::bind(socket_.get(), net::SocketAddress(net::kLoopbackAddress, 0));
    net::localAddress(socket_.get(), address_);
    thread_ = std::thread([this] { run(); });
  }
  ~LossyRelay() {
    running_ = false;
    thread_.join();
  }

  std::uint16_t port() const { return address_.port(); }

 private:
  void run() {
    std::minstd_rand random(5);
    std::uniform_real_distribution<double> chance(0, 1);
    net::SocketAddress client;
    char datagram[2048];
    while (running_) {
      if (net::waitReadable(socket_.get(), 10) <= 0) continue;
      net::SocketAddress from;
      const int size = net::receiveFrom(socket_.get(), datagram, sizeof datagram, &from);
      if (size <= 0) continue;
      if (!(from == server_)) client = from;
      if (chance(random) < loss_) continue;
      net::sendTo(socket_.get(), datagram, size, from == server_ ? client : server_);
    }
  }

  const net::SocketAddress server_;
  const double loss_;
  net::Startup startup_;
  net::UniqueSocket socket_;
  net::SocketAddress address_;
  std::atomic<bool> running_ = true;
  std::thread thread_;
};

/// What the sending and the receiving side of a transfer share: the bytes that the transfers so far
/// are to move, and those that have arrived. Only the receiving side counts arrivals; the two may
/// run on one thread or on two.
class Progress {
 public:
  /// Asks for `bytes` more, and gives the count that will have arrived when they are in.
  std::int64_t extend(std::int64_t bytes) {
    const std::int64_t goal = goal_.fetch_add(bytes) + bytes;
    wake();
    return goal;
  }

  /// For threads that pass through their ends without pause: waits while everything asked for has
  /// arrived, so that a pair between its transfers leaves its processors to the other side of the
  /// row, or until `wake`.
  void awaitWork() const {
    const int seen = wakes_.load();
    if (received_.load() < goal_.load()) return;
    wakes_.wait(seen);
  }

  /// Ends an `awaitWork`.
  void wake() {
    wakes_.fetch_add(1);
    wakes_.notify_all();
  }

  bool isDone(std::int64_t goal) const { return received_.load() >= goal; }

  /// From another thread than the two sides: waits until the count has arrived.
  void wait(std::int64_t goal) const {
    for (std::int64_t seen = received_.load(); seen < goal; seen = received_.load()) {
      received_.wait(seen);
    }
  }

  void arrived(int bytes) {
    if (bytes <= 0) return;
    const std::int64_t before = received_.load(std::memory_order_relaxed);
    received_.store(before + bytes);
    const std::int64_t goal = goal_.load();
    if (before < goal && before + bytes >= goal) received_.notify_all();
  }

  /// Whether the sending side, which has written `written` bytes, may write another message: not
  /// beyond the goal, nor beyond the messages that may wait unreceived.
  bool maySend(std::int64_t written) const {
    return written + kMessageSize <= goal_.load(std::memory_order_relaxed) &&
           written - received_.load(std::memory_order_relaxed) < kUnreceived * kMessageSize;
  }

 private:
  std::atomic<std::int64_t> goal_ = 0;
  std::atomic<std::int64_t> received_ = 0;
  std::atomic<int> wakes_ = 0;
};

using Connection = zek::UdpReliableConnection;

/// A server that takes the first connection that asks.
struct AcceptingServer : zek::UdpServer {
  void onAccept() override {
    const auto connection = Connection::createInstance();
    if (accept(connection)) receiver = connection;
  }
  zek::Handle<Connection> receiver;
};

/// Both ends of a reliable connection on one system, which passes through them by turns.
class Pair : public zek::System {
 public:
  explicit Pair(double loss) {
    load();
    beginRun();
    for (zek::UdpServer* server : {client_.get(), static_cast<zek::UdpServer*>(server_)}) {
      server->listen(0);
      server->start(this);
    }
    if (loss > 0) relay_ = std::make_unique<LossyRelay>(server_->getPort(), loss);
    const std::uint16_t port = relay_ ? relay_->port() : server_->getPort();
    sender_->connect(client_, L"127.0.0.1", port, {});
    while (!server_->receiver || sender_->getConnectionState() != Connection::Connected) onTick(0);
  }

  ~Pair() override {
    sender_->close();
    if (server_->receiver) server_->receiver->close();
    client_->close();
    server_->close();
  }

  using System::endRun;

  /// Sends `count` writes of `size` bytes. With `paced` ticks, passes start a millisecond apart, or
  /// as soon as the previous one is over. Unpaced passes are told the time that really passed, or
  /// the timers that ask for lost packages would run many times too fast.
  void transfer(bool paced, int count = kWindows, int size = kWindowBytes) {
    std::string block(std::max(size, kWindowBytes), 'x');
    for (int i = 0; i < count; ++i) sender_->send(block.data(), size);
    auto next = std::chrono::steady_clock::now();
    for (int left = count * size; left > 0;) {
      if (paced) std::this_thread::sleep_until(next += std::chrono::milliseconds(1));
      if (paced) {
        onTick(1);
      } else {
        tick();
      }
      left -= server_->receiver->receive(block.data(), static_cast<int>(block.size()));
    }
  }

  /// Sends `count` messages of 1 KiB in unpaced passes, writing more as they arrive.
  void transferMessages(int count) {
    const std::int64_t goal = progress_.extend(std::int64_t{count} * kMessageSize);
    while (!progress_.isDone(goal)) {
      for (; progress_.maySend(written_); written_ += kMessageSize) {
        sender_->send(message_.data(), kMessageSize);
      }
      tick();
      progress_.arrived(server_->receiver->receive(buffer_.data(), kBufferSize));
    }
  }

 private:
  static constexpr int kBufferSize = kUnreceived * kMessageSize;

  zek::Handle<zek::UdpServer> client_ = zek::UdpServer::createInstance();
  zek::Handle<AcceptingServer> server_ = new AcceptingServer;
  zek::Handle<Connection> sender_ = Connection::createInstance();
  std::unique_ptr<LossyRelay> relay_;
  Progress progress_;
  const std::string message_ = std::string(kMessageSize, 'x');
  std::vector<char> buffer_ = std::vector<char>(kBufferSize);
  std::int64_t written_ = 0;
};

/// The rate as a share of one window every two ticks, both ends on one thread.
bench::Sides shareOfCeiling(bool paced, double loss) {
  const zek::Handle<Pair> pair = new Pair(loss);
  const auto ended = bench::atEnd([pair] { pair->endRun(); });
  return {bench::constant(kWindows * 2 * kTickSeconds),
          bench::secondsPerCall([pair, ended, paced] { pair->transfer(paced); })};
}

/// What a pair whose sending and receiving sides each have a thread of its own shares: the
/// threads, which pass through their ends without pause while a transfer is under way, and the
/// progress of its transfers.
class ThreadedSides {
 public:
  ThreadedSides(const ThreadedSides&) = delete;
  ThreadedSides& operator=(const ThreadedSides&) = delete;

  void transferMessages(int count) {
    progress_.wait(progress_.extend(std::int64_t{count} * kMessageSize));
  }

 protected:
  ThreadedSides() = default;
  ~ThreadedSides() = default;

  bool running() const { return running_.load(std::memory_order_relaxed); }

  /// Ends both threads. Each pair calls it first thing in its destructor, since the threads use the
  /// pair's own members.
  void stop() {
    running_ = false;
    progress_.wake();
    sending_.join();
    receiving_.join();
  }

  Progress progress_;
  std::thread receiving_;
  std::thread sending_;

 private:
  std::atomic<bool> running_ = true;
};

/// The two ends of a reliable connection, each on a system of its own that a thread of its own
/// passes through.
class ThreadedPair : public ThreadedSides {
 public:
  ThreadedPair() {
    receiving_ = std::thread([this] { receive(); });
    sending_ = std::thread([this] { send(); });
    while (!connected_.load()) std::this_thread::yield();
  }
  ~ThreadedPair() { stop(); }

 private:
  /// A system whose passes its thread makes.
  struct End : zek::System {
    End() {
      load();
      beginRun();
    }
    using System::endRun;
  };

  void receive() {
    bench::pinToProcessor(0);
    const zek::Handle<End> end = new End;
    const zek::Handle<AcceptingServer> server = new AcceptingServer;
    server->listen(0);
    server->start(end);
    port_ = server->getPort();
    std::vector<char> buffer(kUnreceived * kMessageSize);
    while (running()) {
      if (connected_.load(std::memory_order_relaxed)) progress_.awaitWork();
      end->tick();
      if (!server->receiver) continue;
      progress_.arrived(server->receiver->receive(buffer.data(), static_cast<int>(buffer.size())));
    }
    if (server->receiver) server->receiver->close();
    server->close();
    end->endRun();
  }

  void send() {
    bench::pinToProcessor(1);
    while (port_.load() == 0) std::this_thread::yield();
    const zek::Handle<End> end = new End;
    const zek::Handle<zek::UdpServer> client = zek::UdpServer::createInstance();
    client->listen(0);
    client->start(end);
    const zek::Handle<Connection> sender = Connection::createInstance();
    sender->connect(client, L"127.0.0.1", port_.load(), {});
    const std::string message(kMessageSize, 'x');
    std::int64_t written = 0;
    while (running()) {
      if (connected_.load(std::memory_order_relaxed)) progress_.awaitWork();
      end->tick();
      if (sender->getConnectionState() != Connection::Connected) continue;
      connected_ = true;
      for (; progress_.maySend(written); written += kMessageSize) {
        sender->send(message.data(), kMessageSize);
      }
    }
    sender->close();
    client->close();
    end->endRun();
  }

  std::atomic<std::uint16_t> port_ = 0;
  std::atomic<bool> connected_ = false;
};

/// A client host and a server host of ENet, with one peer each.
class EnetHosts {
 public:
  explicit EnetHosts(double loss) {
    enet_initialize();
    ENetAddress any{ENET_HOST_ANY, 0};
    enet_address_set_host_ip(&any, "127.0.0.1");
    server_ = enet_host_create(&any, 1, 1, 0, 0);
    client_ = enet_host_create(nullptr, 1, 1, 0, 0);
    if (loss > 0) relay_ = std::make_unique<LossyRelay>(server_->address.port, loss);
    ENetAddress to = server_->address;
    if (relay_) to.port = relay_->port();
    sender_ = enet_host_connect(client_, &to, 1, 0);
    while (!receiver_ || sender_->state != ENET_PEER_STATE_CONNECTED) {
      serviceClient();
      serviceServer();
    }
    // Between its turns nobody services ENet's hosts while our side runs, for many seconds under
    // loss, and a peer that then finds an acknowledgement long overdue would disconnect: give
    // them an hour, longer than any set of turns.
    constexpr enet_uint32 kHourMs = 3'600'000;
    for (ENetPeer* peer : {sender_, receiver_}) enet_peer_timeout(peer, 0, kHourMs, kHourMs);
  }

  ~EnetHosts() {
    enet_peer_reset(sender_);
    enet_host_destroy(client_);
    enet_host_destroy(server_);
    relay_.reset();
    enet_deinitialize();
  }

  EnetHosts(const EnetHosts&) = delete;
  EnetHosts& operator=(const EnetHosts&) = delete;

 protected:
  /// Writes reliable messages on the client's peer while `progress` allows.
  void sendMessages(const Progress& progress) {
    for (; progress.maySend(written_); written_ += kMessageSize) {
      enet_peer_send(
          sender_, 0,
          enet_packet_create(message_.data(), message_.size(), ENET_PACKET_FLAG_RELIABLE));
    }
  }

  void serviceClient() {
    ENetEvent event;
    while (enet_host_service(client_, &event, 0) > 0) refuseDisconnect(event);
  }

  /// The bytes of the messages that arrived.
  int serviceServer() {
    int received = 0;
    ENetEvent event;
    while (enet_host_service(server_, &event, 0) > 0) {
      if (event.type == ENET_EVENT_TYPE_CONNECT) receiver_ = event.peer;
      refuseDisconnect(event);
      if (event.type != ENET_EVENT_TYPE_RECEIVE) continue;
      received += static_cast<int>(event.packet->dataLength);
      enet_packet_destroy(event.packet);
    }
    return received;
  }

 private:
  /// A transfer on a connection that ENet closed would wait for ever.
  static void refuseDisconnect(const ENetEvent& event) {
    if (event.type == ENET_EVENT_TYPE_DISCONNECT) {
      throw std::runtime_error("ENet closed the connection that the row measures");
    }
  }

  ENetHost* server_ = nullptr;
  ENetHost* client_ = nullptr;
  ENetPeer* sender_ = nullptr;
  ENetPeer* receiver_ = nullptr;
  std::unique_ptr<LossyRelay> relay_;
  const std::string message_ = std::string(kMessageSize, 'x');
  std::int64_t written_ = 0;
};

/// ENet's two hosts serviced by turns on one thread.
class EnetPair : EnetHosts {
 public:
  using EnetHosts::EnetHosts;

  /// Sends `count` reliable messages, writing more as they arrive.
  void transferMessages(int count) {
    const std::int64_t goal = progress_.extend(std::int64_t{count} * kMessageSize);
    while (!progress_.isDone(goal)) {
      sendMessages(progress_);
      serviceClient();
      progress_.arrived(serviceServer());
    }
  }

 private:
  Progress progress_;
};

/// ENet's two hosts, each serviced by a thread of its own.
class ThreadedEnetPair : EnetHosts, public ThreadedSides {
 public:
  ThreadedEnetPair() : EnetHosts(0) {
    sending_ = std::thread([this] {
      bench::pinToProcessor(1);
      while (running()) {
        progress_.awaitWork();
        sendMessages(progress_);
        serviceClient();
      }
    });
    receiving_ = std::thread([this] {
      bench::pinToProcessor(0);
      while (running()) {
        progress_.awaitWork();
        progress_.arrived(serviceServer());
      }
    });
  }
  ~ThreadedEnetPair() { stop(); }
};

// Each side of a comparison with ENet: a sample of the seconds that a transfer of 1 KiB messages
// takes, with at most 64 of them unreceived. Our connection has at most 32 packages (41,536 bytes)
// in flight, and its receiver answers the package that fills the window, so each round trip
// carries one window; a package lost at the end of a burst waits for the sender's 500 ms of quiet.
// Both sides are made afresh for each set of turns.

bench::Sample oursByTurns(double loss, int count) {
  const zek::Handle<Pair> pair = new Pair(loss);
  const auto ended = bench::atEnd([pair] { pair->endRun(); });
  return bench::secondsPerCall([pair, ended, count] { pair->transferMessages(count); });
}

bench::Sample enetByTurns(double loss, int count) {
  const auto enet = std::make_shared<EnetPair>(loss);
  return bench::secondsPerCall([enet, count] { enet->transferMessages(count); });
}

bench::Sample oursThreaded() {
  const auto pair = std::make_shared<ThreadedPair>();
  return bench::secondsPerCall([pair] { pair->transferMessages(kMessages); });
}

bench::Sample enetThreaded() {
  const auto enet = std::make_shared<ThreadedEnetPair>();
  return bench::secondsPerCall([enet] { enet->transferMessages(kMessages); });
}

const bench::Ratio againstEnet(
    "Reliable UDP, 4,096 1 KiB messages, at most 64 unreceived, both ends by turns on one thread: "
    "bytes a second / ENet's reliable channel, the same",
    bench::atLeast(1.0), [] {
      return bench::Sides{enetByTurns(0, kMessages), oursByTurns(0, kMessages)};
    });

const bench::Ratio againstEnetThreaded(
    "Reliable UDP, 4,096 1 KiB messages, at most 64 unreceived, each end on a system and a thread "
    "of its own: bytes a second / ENet's, each host on a thread of its own",
    bench::atLeast(1.0), [] {
      return bench::Sides{enetThreaded(), oursThreaded()};
    });

const bench::Ratio againstEnetLossy(
    "Reliable UDP, 1,024 1 KiB messages, at most 64 unreceived, 5 % loss, both ends by turns on "
    "one thread: bytes a second / ENet's, the same; ours has at most 32 packages in flight, and "
    "a package lost at the end of a burst waits for 500 ms of quiet before the sender asks after "
    "it",
    {}, [] {
      return bench::Sides{enetByTurns(0.05, kLossyMessages), oursByTurns(0.05, kLossyMessages)};
    });

const bench::Ratio paced(
    "Reliable UDP with 1 ms ticks, both ends on one thread: bytes a second / one window every two "
    "ticks",
    bench::atLeast(0.7), [] { return shareOfCeiling(true, 0); });

const bench::Ratio unpaced(
    "Reliable UDP with unpaced ticks, both ends on one thread: bytes a second / the same ceiling",
    {}, [] { return shareOfCeiling(false, 0); });

const bench::Ratio lossy5(
    "Reliable UDP, 1 ms ticks, 5 % loss, both ends on one thread: bytes a second / the same "
    "ceiling; a package lost at the end of a burst waits for 500 ms of quiet before the sender "
    "asks after it",
    {}, [] { return shareOfCeiling(true, 0.05); });

const bench::Ratio lossy10(
    "Reliable UDP, 1 ms ticks, 10 % loss, both ends on one thread: bytes a second / the same "
    "ceiling; a package lost at the end of a burst waits for 500 ms of quiet before the sender "
    "asks after it",
    {}, [] { return shareOfCeiling(true, 0.10); });

}  // namespace
