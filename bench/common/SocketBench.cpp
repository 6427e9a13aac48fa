#include <algorithm>
#include <vector>

#include "support/Allocations.h"
#include "support/Loopback.h"
#include "support/Ratio.h"
#include "support/Recurrence.h"
#include "zek/common/framework/FrameworkServerSocket.h"
#include "zek/common/framework/ServerManagement.h"
#include "zek/core/Thread.h"
#include "zek/net/StreamScrambler.h"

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

constexpr int kStreamed = 100000;
constexpr int kGather = 1 << 16;

/// `kStreamed` echoes' worth of bytes one way, scrambled by the recurrence before each 64 KiB send
/// and after each receive, with one thread sending and receiving by turns.
double bareStreamSeconds() {
  const bench::SocketPair ends = bench::connectedPair();
  const std::uint32_t key = zek::StreamScrambler::configuredKey().value();
  const std::vector<char> plain = bench::randomBytes(kGather);
  std::vector<char> out(kGather), in(kGather);
  constexpr int kTotal = kStreamed * kMessageSize;
  return bench::secondsPerCall([&] {
    std::uint32_t sum = 0;
    for (int sent = 0, received = 0; received < kTotal;) {
      if (sent < kTotal) {
        const int size = std::min(kGather, kTotal - sent);
        sum += bench::runRecurrence(plain.data(), out.data(), size, key, true);
        for (int done = 0; done < size;) {
          done += std::max(0, net::send(ends.first.get(), out.data() + done, size - done));
        }
        sent += size;
      }
      for (int count; (count = net::receive(ends.second.get(), in.data(), kGather)) > 0;) {
        sum += bench::runRecurrence(in.data(), in.data(), count, key, false);
        received += count;
      }
    }
    benchmark::DoNotOptimize(sum);
  });
}

/// The command sockets of one connection, the receiver counting down the echoes that arrive.
struct CommandPair {
  CCmdAnalyserSocket analyser;
  int left = 0;
  zek::Handle<CCommandSocket> sender, receiver;

  CommandPair() {
    const auto count = [](CCommandSocket*, CCmdHead*, platform::UserWord left, platform::UserWord) {
      --*reinterpret_cast<int*>(left);
    };
    analyser.Install(CCmdServerEcho::kCommandId, CCmdServerEcho::CCmdServerEcho_ProcessSocket,
                     count, reinterpret_cast<platform::UserWord>(&left), 0);
    bench::SocketPair ends = bench::connectedPair();
    sender = CCommandSocket::createInstance(nullptr);
    receiver = CCommandSocket::createInstance(&analyser);
    sender->attach(ends.first.release());
    sender->bindRunThreadId(zek::Thread::getCurrentThreadId());
    receiver->attach(ends.second.release());
  }
};

/// `kStreamed` echoes one way; the sender ticks after every thousand, as a busy client would.
double commandStreamSeconds() {
  CommandPair pair;
  const CCmdServerEcho echo;
  return bench::secondsPerCall([&] {
    pair.left = kStreamed;
    for (int i = 1; i <= kStreamed; ++i) {
      echo.Send(pair.sender);
      if (i % 1000 == 0) {
        pair.sender->onTick(0);
        pair.receiver->onTick(0);
      }
    }
    while (pair.left > 0) {
      pair.sender->onTick(0);
      pair.receiver->onTick(0);
    }
  });
}

/// A sender whose peer is a bare socket that drops what arrives, so that only sending counts.
struct Drained {
  zek::Handle<CCommandSocket> sender = CCommandSocket::createInstance(nullptr);
  net::UniqueSocket peer;

  Drained() {
    bench::SocketPair ends = bench::connectedPair();
    sender->attach(ends.first.release());
    sender->bindRunThreadId(zek::Thread::getCurrentThreadId());
    peer = std::move(ends.second);
  }
};

void sendOneEcho() {
  static Drained drained;
  static const CCmdServerEcho echo;
  echo.Send(drained.sender);
  drained.sender->onTick(0);
  char sink[4096];
  while (net::receive(drained.peer.get(), sink, sizeof sink) > 0) {
  }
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

double tickSecondsPerClient(int count) {
  const zek::Handle<Server> server = new Server;
  std::vector<net::UniqueSocket> clients(count);
  for (net::UniqueSocket& client : clients) client = server->connectClient();
  return bench::secondsPerCall([&] { server->onTick(0); }) / count;
}

const bench::Ratio pipelined("Command socket: echoes a second / bare TCP with one send each",
                             bench::atLeast(3), [] { return bareSeconds() / commandSeconds(); });

const bench::Ratio streamed(
    "Command socket: echoes one way / bare TCP, same bytes scrambled, 64 KiB sends",
    bench::atLeast(0.3), [] { return bareStreamSeconds() / commandStreamSeconds(); });

const bench::Ratio sendAllocations("Command socket: allocations / echo sent", bench::atMost(0),
                                   [] { return bench::allocationsPerCall(sendOneEcho); });

const bench::Ratio ticking("Command server: a tick's cost per client, among 1,500 / among 100",
                           bench::atMost(2),
                           [] { return tickSecondsPerClient(1500) / tickSecondsPerClient(100); });

}  // namespace
