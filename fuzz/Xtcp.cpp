// What an Xtcp client sends over one TCP connection, as the server's side of a session reads it:
// packets of messages, whose first opens a session or names one. The client then hangs up, and the
// clock runs a second a step until the server has closed the connection: at once, or when it gives
// up on a silent client.

#include <chrono>
#include <cstdlib>

#include "Bytes.h"
#include "core_support/ManualSystem.h"
#include "platform/Socket.h"
#include "zek/net/XtcpServer.h"
#include "zek/net/XtcpStream.h"

namespace {

namespace net = platform::net;

/// A server that takes this long to notice a hang-up has hung.
constexpr auto kMostPassTime = std::chrono::seconds(10);
constexpr unsigned int kStepMs = 1000;
/// Longer than a session waits for its client.
constexpr unsigned int kMinuteAndMore = 61'000;

struct Server : zek::XtcpServer {
  void onAccept() override {
    if (taker && accept(taker)) taker->start(getSystem());
  }
  zek::XtcpConnection* taker = nullptr;
};

struct Bench {
  Bench() {
    if (!server->listen(0, 10) || !server->start(system)) std::abort();
  }

  void pass(unsigned int ms) {
    system->onTick(ms);
    char buffer[4096];
    while (session && session->read(buffer, sizeof buffer) > 0) {
    }
  }

  net::Startup startup;
  test::ManualSystem<> system;
  zek::Handle<Server> server = new Server;
  zek::Handle<zek::XtcpStream> session;
};

/// Whether the server has closed the connection; what it says before is dropped.
bool hasClosed(const net::UniqueSocket& link) {
  char buffer[4096];
  while (net::waitReadable(link.get(), 0) == 1) {
    if (net::receive(link.get(), buffer, sizeof buffer) <= 0) return true;
  }
  return false;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  // Never destroyed, since the system's threads would have to end in a static destructor.
  static Bench& bench = *new Bench;
  bench.session = zek::XtcpStream::createInstance();
  bench.server->taker = bench.session;

  net::UniqueSocket link(net::openTcp());
  if (net::connect(link.get(), {net::kLoopbackAddress, bench.server->getPort()}) != 0) std::abort();
  for (std::size_t sent = 0; sent < size;) {
    const int count = net::send(link.get(), data + sent, static_cast<int>(size - sent));
    if (count <= 0) break;
    sent += count;
    bench.pass(0);
  }
  constexpr int kSendDirection = 1;
  net::shutdown(link.get(), kSendDirection);

  const auto start = std::chrono::steady_clock::now();
  while (!hasClosed(link)) {
    if (std::chrono::steady_clock::now() - start > kMostPassTime) std::abort();
    bench.pass(kStepMs);
  }
  bench.pass(kMinuteAndMore);
  bench.server->taker = nullptr;
  bench.session->close();
  bench.session = nullptr;
  return 0;
}
