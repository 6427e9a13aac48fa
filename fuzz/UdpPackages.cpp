// The packages of the UDP server: each is two bytes of length, little-endian, and that many
// bytes, whose checksum the fuzzer fills in. They come from a loopback address of their own, so
// that a sender that the server ignores for a while leaves the next input alone; a keep-alive that
// nobody has, from another such address, then shows that the server has dealt with them all. Relay
// packages may name any address, so `scripts/fuzz` runs this where no other network can be reached.

#include <chrono>
#include <cstdlib>
#include <random>
#include <vector>

#include "Bytes.h"
#include "core_support/ManualSystem.h"
#include "platform/Bytes.h"
#include "platform/Socket.h"
#include "zek/net/UdpServer.h"

namespace {

namespace net = platform::net;
using Package = std::vector<std::uint8_t>;

/// A server that does not answer its last probe in this time has stopped reading.
constexpr auto kMostWaitTime = std::chrono::seconds(10);
constexpr auto kProbeInterval = std::chrono::milliseconds(100);
/// A keep-alive from id 5 to the id that no connection has, which the server answers with a reset.
/// Any other id may be taken by one that an input made. Its checksum is filled in.
const Package kProbe = {0x08, 0x28, 0, 0, 0x05, 0x00, 0xFF, 0xFF, 0x03, 0x02, 0x01, 0x00};

/// Fills in the Internet checksum of the package, where it has room for one.
void seal(Package& package) {
  constexpr std::size_t kChecksum = 2;
  if (package.size() < kChecksum + 2) return;
  package[kChecksum] = package[kChecksum + 1] = 0;
  std::uint32_t sum = 0;
  for (std::size_t i = 0; i < package.size(); i += 2) {
    sum += package[i] | (i + 1 < package.size() ? package[i + 1] << 8 : 0);
  }
  while (sum >> 16) sum = (sum & 0xFFFF) + (sum >> 16);
  platform::storeLittle(&package[kChecksum], static_cast<std::uint16_t>(~sum & 0xFFFF));
}

struct Server : zek::UdpServer {
  void onAccept() override {
    const auto connection = UdpConnection::createInstance();
    if (accept(connection)) accepted.push_back(connection);
  }
  std::vector<zek::Handle<UdpConnection>> accepted;
};

struct Bench {
  Bench() {
    if (!server->listen(0) || !server->start(system)) std::abort();
  }

  /// A socket on a loopback address drawn at random. A relay package may stand for any sender, so
  /// the server may come to ignore any address.
  net::UniqueSocket peer() {
    const auto byte = [&] { return static_cast<std::uint8_t>(random() % 254 + 1); };
    net::UniqueSocket socket(net::openUdp());
    net::bind(socket.get(), {{127, byte(), byte(), byte()}, 0});
    return socket;
  }

  void send(const net::UniqueSocket& from, const Package& package) const {
    net::sendTo(from.get(), package.data(), static_cast<int>(package.size()),
                {net::kLoopbackAddress, server->getPort()});
  }

  /// Ticks until the probe's answer is back. A datagram may be lost, so the probe is sent again
  /// now and then.
  void settle() {
    const net::UniqueSocket prober = peer();
    Package probe = kProbe;
    seal(probe);
    const auto start = std::chrono::steady_clock::now();
    auto sent = start - kProbeInterval;
    std::uint8_t answer[2048];
    while (net::waitReadable(prober.get(), 0) != 1 ||
           net::receiveFrom(prober.get(), answer, sizeof answer, nullptr) <= 0) {
      const auto now = std::chrono::steady_clock::now();
      if (now - start > kMostWaitTime) std::abort();
      if (now - sent >= kProbeInterval) {
        send(prober, probe);
        sent = now;
      }
      system->onTick(1);
    }
  }

  net::Startup startup;
  test::ManualSystem<> system;
  zek::Handle<Server> server = new Server;
  std::mt19937 random{std::random_device()()};
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  // Never destroyed, since the server's threads would have to end in a static destructor.
  static Bench& bench = *new Bench;
  const net::UniqueSocket sender = bench.peer();

  fuzz::Bytes bytes(data, size);
  while (!bytes.empty()) {
    const std::size_t length = fuzz::takeByte(bytes) | fuzz::takeByte(bytes) << 8;
    Package package(bytes.begin(), bytes.begin() + std::min(length, bytes.size()));
    bytes = bytes.subspan(package.size());
    seal(package);
    bench.send(sender, package);
  }
  bench.settle();
  for (const auto& connection : bench.server->accepted) connection->close();
  bench.server->accepted.clear();
  return 0;
}
