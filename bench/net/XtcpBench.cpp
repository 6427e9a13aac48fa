#include <chrono>
#include <string>
#include <thread>

#include "support/Ratio.h"
#include "zek/net/XtcpServer.h"

namespace {

constexpr int kWindowBytes = 64 * 4096;
constexpr int kWindows = 32;

/// Both ends of a session, in a system whose passes the benchmark makes.
class Pair : public zek::System {
 public:
  Pair() {
    load();
    beginRun();
    server_->listen(0, 1);
    server_->start(this);
    sender_->connect(L"127.0.0.1", server_->getPort());
    sender_->start(this);
    while (sender_->getConnectionState() != zek::XtcpConnection::Connected) onTick(0);
  }

  using System::endRun;

  /// Passes start a millisecond apart, or as soon as the previous one is over.
  void transfer() {
    std::string window(kWindowBytes, 'x');
    for (int i = 0; i < kWindows; ++i) sender_->send(window.data(), kWindowBytes);
    auto next = std::chrono::steady_clock::now();
    for (int left = kWindows * kWindowBytes; left > 0;) {
      std::this_thread::sleep_until(next += std::chrono::milliseconds(1));
      onTick(1);
      left -= server_->receiver->receive(window.data(), kWindowBytes);
    }
  }

 private:
  struct Server : zek::XtcpServer {
    void onAccept() override {
      if (accept(receiver)) receiver->start(getSystem());
    }
    zek::Handle<zek::XtcpConnection> receiver = zek::XtcpConnection::createInstance();
  };

  zek::Handle<Server> server_ = new Server;
  zek::Handle<zek::XtcpConnection> sender_ = zek::XtcpConnection::createInstance();
};

/// Our side runs both ends of the session in one system on one thread; the floor is a constant.
bench::Sides shareOfCeiling() {
  constexpr double kRoundTripSeconds = 0.002;
  const zek::Handle<Pair> pair = new Pair;
  const auto ended = bench::atEnd([pair] { pair->endRun(); });
  return {bench::constant(kWindows * kRoundTripSeconds),
          bench::secondsPerCall([pair, ended] { pair->transfer(); })};
}

const bench::Ratio bulk(
    "Xtcp with 1 ms ticks, 32 windows between two ends on one thread: bytes a second / one window "
    "every two ticks",
    bench::atLeast(0.5), shareOfCeiling);

}  // namespace
