#include <atomic>
#include <chrono>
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

  /// With `paced` ticks, passes start a millisecond apart, or as soon as the previous one is over.
  void transfer(bool paced) {
    std::string window(kWindowBytes, 'x');
    for (int i = 0; i < kWindows; ++i) sender_->send(window.data(), kWindowBytes);
    auto next = std::chrono::steady_clock::now();
    for (int left = kWindows * kWindowBytes; left > 0;) {
      if (paced) std::this_thread::sleep_until(next += std::chrono::milliseconds(1));
      onTick(1);
      left -= server_->receiver->receive(window.data(), kWindowBytes);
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

/// The rate as a share of one window every two ticks.
double shareOfCeiling(bool paced, double loss) {
  const zek::Handle<Pair> pair = new Pair(loss);
  const double seconds = bench::secondsPerCall([&] { pair->transfer(paced); });
  pair->endRun();
  return kWindows * 2 * kTickSeconds / seconds;
}

const bench::Ratio paced(
    "Reliable UDP with 1 ms ticks: bytes a second / one window every two ticks",
    bench::atLeast(0.7), [] { return shareOfCeiling(true, 0); });

const bench::Ratio unpaced("Reliable UDP with unpaced ticks: bytes a second / the same ceiling", {},
                           [] { return shareOfCeiling(false, 0); });

const bench::Ratio lossy5("Reliable UDP, 1 ms ticks, 5 % loss: bytes a second / the same ceiling",
                          {}, [] { return shareOfCeiling(true, 0.05); });

const bench::Ratio lossy10("Reliable UDP, 1 ms ticks, 10 % loss: bytes a second / the same ceiling",
                           {}, [] { return shareOfCeiling(true, 0.10); });

}  // namespace
