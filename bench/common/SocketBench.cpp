#include <algorithm>
#include <vector>

#include "support/Loopback.h"
#include "support/Ratio.h"
#include "zek/common/framework/FrameworkServerSocket.h"
#include "zek/common/framework/ServerManagement.h"
#include "zek/core/Thread.h"

namespace {

namespace net = platform::net;

constexpr int kMessages = 1000;

/// An echo on the wire: packet length, package header, command head and number.
constexpr int kMessageSize = 4 + 6 + 21 + 4;

double bareSeconds() {
  const bench::SocketPair ends = bench::connectedPair();
  std::vector<char> bytes(kMessages * kMessageSize);
  return bench::secondsPerCall([&] {
    for (int i = 0; i < kMessages; ++i) net::send(ends.first.get(), bytes.data(), kMessageSize);
    for (int left = kMessages * kMessageSize; left > 0;) {
      left -= std::max(0, net::receive(ends.second.get(), bytes.data(), left));
    }
  });
}

double commandSeconds() {
  int left = 0;
  const auto count = [](CCommandSocket*, CCmdHead*, platform::UserWord left, platform::UserWord) {
    --*reinterpret_cast<int*>(left);
  };
  CCmdAnalyserSocket analyser;
  analyser.Install(CCmdServerEcho::kCommandId, CCmdServerEcho::CCmdServerEcho_ProcessSocket, count,
                   reinterpret_cast<platform::UserWord>(&left), 0);

  bench::SocketPair ends = bench::connectedPair();
  const auto sender = CCommandSocket::createInstance(nullptr);
  const auto receiver = CCommandSocket::createInstance(&analyser);
  sender->attach(ends.first.release());
  sender->bindRunThreadId(zek::Thread::getCurrentThreadId());
  receiver->attach(ends.second.release());

  const CCmdServerEcho echo;
  return bench::secondsPerCall([&] {
    for (left = 0; left < kMessages; ++left) echo.Send(sender);
    while (left > 0) {
      sender->onTick(0);
      receiver->onTick(0);
    }
  });
}

class Server : public CFrameworkServerSocket {
 public:
  Server() : CFrameworkServerSocket(L"127.0.0.1", 0) { listen(0, 1); }

  net::UniqueSocket connectClient() {
    net::SocketAddress address;
    net::localAddress(getSocket(), address);
    net::UniqueSocket client(net::openTcp());
    net::connect(client.get(), {net::kLoopbackAddress, address.port()});
    for (const int before = GetClientCount(); GetClientCount() == before;) TcpServer::onTick(0);
    return client;
  }

 private:
  struct Guest : CFrameworkClientSocket {
    Guest() : CFrameworkClientSocket(nullptr) {}
  };

  void onAccept() override { accept(zek::Handle<Guest>(new Guest)); }
};

/// The time of one tick of a server whose `count` clients send nothing.
double tickSeconds(int count) {
  const zek::Handle<Server> server = new Server;
  std::vector<net::UniqueSocket> clients(count);
  for (net::UniqueSocket& client : clients) client = server->connectClient();
  return bench::secondsPerCall([&] { server->onTick(0); });
}

double tickSecondsPerClient(int count) {
  return tickSeconds(count) / count;
}

const bench::Ratio pipelined("Command socket: echoes a second / bare TCP with one send each",
                             bench::atLeast(3), [] { return bareSeconds() / commandSeconds(); });

const bench::Ratio ticking("Command server: a tick's cost per client, among 1,500 / among 100",
                           bench::atMost(2),
                           [] { return tickSecondsPerClient(1500) / tickSecondsPerClient(100); });

const bench::Ratio silentTick("Command server: one tick among 5,000 silent clients / among 100",
                              bench::atMost(2),
                              [] { return tickSeconds(5000) / tickSeconds(100); });

}  // namespace
