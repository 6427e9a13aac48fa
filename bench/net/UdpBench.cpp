#include <enet/enet.h>

#include <atomic>
#include <chrono>
#include <memory>
#include <random>
#include <string>
#include <thread>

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

/// Both ends of a reliable connection, in a system whose passes the benchmark makes.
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

 private:
  using Connection = zek::UdpReliableConnection;

  struct Server : zek::UdpServer {
    void onAccept() override {
      const auto connection = Connection::createInstance();
      if (accept(connection)) receiver = connection;
    }
    zek::Handle<Connection> receiver;
  };

  zek::Handle<zek::UdpServer> client_ = zek::UdpServer::createInstance();
  zek::Handle<Server> server_ = new Server;
  zek::Handle<Connection> sender_ = Connection::createInstance();
  std::unique_ptr<LossyRelay> relay_;
};

/// The rate as a share of one window every two ticks, both ends on one thread.
bench::Sides shareOfCeiling(bool paced, double loss) {
  const zek::Handle<Pair> pair = new Pair(loss);
  const auto ended = bench::atEnd([pair] { pair->endRun(); });
  return {bench::constant(kWindows * 2 * kTickSeconds),
          bench::secondsPerCall([pair, ended, paced] { pair->transfer(paced); })};
}

/// A client host and a server host of ENet, with one peer each, serviced by turns on one thread.
class EnetPair {
 public:
  explicit EnetPair(double loss) {
    enet_initialize();
    ENetAddress any{ENET_HOST_ANY, 0};
    enet_address_set_host_ip(&any, "127.0.0.1");
    server_ = enet_host_create(&any, 1, 1, 0, 0);
    client_ = enet_host_create(nullptr, 1, 1, 0, 0);
    if (loss > 0) relay_ = std::make_unique<LossyRelay>(server_->address.port, loss);
    ENetAddress to = server_->address;
    if (relay_) to.port = relay_->port();
    sender_ = enet_host_connect(client_, &to, 1, 0);
    while (!receiver_ || sender_->state != ENET_PEER_STATE_CONNECTED) service();
  }

  ~EnetPair() {
    enet_peer_reset(sender_);
    enet_host_destroy(client_);
    enet_host_destroy(server_);
    relay_.reset();
    enet_deinitialize();
  }

  EnetPair(const EnetPair&) = delete;
  EnetPair& operator=(const EnetPair&) = delete;

  /// Sends `count` reliable messages of `size` bytes, and services both hosts until they are in.
  void transfer(int count, int size) {
    const std::string message(size, 'x');
    for (int i = 0; i < count; ++i) {
      enet_peer_send(sender_, 0,
                     enet_packet_create(message.data(), message.size(), ENET_PACKET_FLAG_RELIABLE));
    }
    received_ = 0;
    while (received_ < std::int64_t{count} * size) service();
  }

 private:
  void service() {
    ENetEvent event;
    while (enet_host_service(client_, &event, 0) > 0) {
    }
    while (enet_host_service(server_, &event, 0) > 0) {
      if (event.type == ENET_EVENT_TYPE_CONNECT) receiver_ = event.peer;
      if (event.type != ENET_EVENT_TYPE_RECEIVE) continue;
      received_ += static_cast<std::int64_t>(event.packet->dataLength);
      enet_packet_destroy(event.packet);
    }
  }

  ENetHost* server_ = nullptr;
  ENetHost* client_ = nullptr;
  ENetPeer* sender_ = nullptr;
  ENetPeer* receiver_ = nullptr;
  std::unique_ptr<LossyRelay> relay_;
  std::int64_t received_ = 0;
};

/// The bytes a second of 1 KiB messages over our reliable connection, unpaced, as a share of ENet's
/// on its reliable channel, with both losing the same share of datagrams.
/// Both pairs have their two ends on one thread, and all their messages handed over at once.
bench::Sides shareOfEnet(double loss) {
  const int count = loss > 0 ? kLossyMessages : kMessages;
  const zek::Handle<Pair> pair = new Pair(loss);
  const auto ended = bench::atEnd([pair] { pair->endRun(); });
  const auto enet = std::make_shared<EnetPair>(loss);
  return {
      bench::secondsPerCall([enet, count] { enet->transfer(count, kMessageSize); }),
      bench::secondsPerCall([pair, ended, count] { pair->transfer(false, count, kMessageSize); })};
}

const bench::Ratio againstEnet(
    "Reliable UDP, 4,096 1 KiB messages unpaced, both ends on one thread: bytes a second / ENet's "
    "reliable channel, the same",
    bench::atLeast(1.0), [] { return shareOfEnet(0); });

const bench::Ratio againstEnetLossy(
    "Reliable UDP, 1,024 1 KiB messages unpaced, 5 % loss, both ends on one thread: bytes a "
    "second / ENet's, the same",
    {}, [] { return shareOfEnet(0.05); });

const bench::Ratio paced(
    "Reliable UDP with 1 ms ticks, both ends on one thread: bytes a second / one window every two "
    "ticks",
    bench::atLeast(0.7), [] { return shareOfCeiling(true, 0); });

const bench::Ratio unpaced(
    "Reliable UDP with unpaced ticks, both ends on one thread: bytes a second / the same ceiling",
    {}, [] { return shareOfCeiling(false, 0); });

const bench::Ratio lossy5(
    "Reliable UDP, 1 ms ticks, 5 % loss, both ends on one thread: bytes a second / the same "
    "ceiling",
    {}, [] { return shareOfCeiling(true, 0.05); });

const bench::Ratio lossy10(
    "Reliable UDP, 1 ms ticks, 10 % loss, both ends on one thread: bytes a second / the same "
    "ceiling",
    {}, [] { return shareOfCeiling(true, 0.10); });

}  // namespace
