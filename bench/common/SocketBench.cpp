#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <thread>
#include <vector>

#include "support/Allocations.h"
#include "support/Loopback.h"
#include "support/Ratio.h"
#include "support/Recurrence.h"
#include "zek/common/framework/FrameworkServerSocket.h"
#include "zek/common/framework/ServerManagement.h"
#include "zek/core/Thread.h"
#include "zek/net/StreamScrambler.h"

#ifdef __linux__
#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/epoll.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>
#endif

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

#ifdef __linux__
// Only on Linux does the program see the libraries' allocations.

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
#endif

/// The bytes of one small command in its frame, each way of a round trip: a frame's length and sum
/// around an echo.
constexpr int kRoundTripSize = 2 + kMessageSize + 4;

/// One small message each way, between two bare non-blocking sockets whose ends each read without
/// pause, on a thread of their own.
double bareRoundTripSeconds() {
  const bench::SocketPair ends = bench::connectedPair();
  std::atomic<bool> done = false;
  std::thread peer([&] {
    char bytes[kRoundTripSize] = {};
    for (int got = 0; !done.load(std::memory_order_relaxed);) {
      got += std::max(0, net::receive(ends.second.get(), bytes + got, kRoundTripSize - got));
      if (got < kRoundTripSize) continue;
      got = 0;
      net::send(ends.second.get(), bytes, kRoundTripSize);
    }
  });
  char bytes[kRoundTripSize] = {};
  const double seconds = bench::secondsPerCall([&] {
    net::send(ends.first.get(), bytes, kRoundTripSize);
    for (int got = 0; got < kRoundTripSize;) {
      got += std::max(0, net::receive(ends.first.get(), bytes + got, kRoundTripSize - got));
    }
  });
  done = true;
  peer.join();
  return seconds;
}

/// An echo and its answer between two command sockets, each ticked without pause on a thread of
/// its own.
double commandRoundTripSeconds() {
  std::atomic<int> answers = 0;
  CCmdAnalyserSocket answering, counting;
  answering.Install(
      CCmdServerEcho::kCommandId, CCmdServerEcho::CCmdServerEcho_ProcessSocket,
      [](CCommandSocket* socket, CCmdHead* request, platform::UserWord, platform::UserWord) {
        CCmdServerEchoReply reply;
        reply.m_Data = static_cast<CCmdServerEcho*>(request)->m_Data;
        reply.Send(socket);
      },
      0, 0);
  counting.Install(
      CCmdServerEchoReply::kCommandId, CCmdServerEchoReply::CCmdServerEchoReply_ProcessSocket,
      [](CCommandSocket*, CCmdHead*, platform::UserWord answers, platform::UserWord) {
        reinterpret_cast<std::atomic<int>*>(answers)->fetch_add(1, std::memory_order_relaxed);
      },
      reinterpret_cast<platform::UserWord>(&answers), 0);

  bench::SocketPair ends = bench::connectedPair();
  const auto client = CCommandSocket::createInstance(&counting);
  const auto server = CCommandSocket::createInstance(&answering);
  client->attach(ends.first.release());
  client->bindRunThreadId(zek::Thread::getCurrentThreadId());
  server->attach(ends.second.release());
  std::atomic<bool> done = false;
  std::thread peer([&] {
    server->bindRunThreadId(zek::Thread::getCurrentThreadId());
    while (!done.load(std::memory_order_relaxed)) server->onTick(0);
  });
  const CCmdServerEcho echo;
  int sent = 0;
  const double seconds = bench::secondsPerCall([&] {
    echo.Send(client);
    for (++sent; answers.load(std::memory_order_relaxed) < sent;) client->onTick(0);
  });
  done = true;
  peer.join();
  return seconds;
}

class Server : public CFrameworkServerSocket {
 public:
  /// The clients answer with `analyser`, or ignore what they are sent.
  explicit Server(CCmdAnalyserSocket* analyser = nullptr, int backlog = 1)
      : CFrameworkServerSocket(L"127.0.0.1", 0), analyser_(analyser) {
    listen(0, backlog);
  }

  std::uint16_t port() const {
    net::SocketAddress address;
    net::localAddress(getSocket(), address);
    return address.port();
  }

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
    explicit Guest(CCmdAnalyserSocket* analyser) : CFrameworkClientSocket(analyser) {}
  };

  void onAccept() override { accept(zek::Handle<Guest>(new Guest(analyser_))); }

  CCmdAnalyserSocket* analyser_;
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

constexpr int kEchoClients = 1000;
constexpr int kEchoRounds = 20000;

/// The bytes that a fresh command socket's stream carries for `rounds` sends of `command`.
std::vector<char> wireBytes(const auto& command, int rounds) {
  bench::SocketPair ends = bench::connectedPair();
  const auto sender = CCommandSocket::createInstance(nullptr);
  sender->attach(ends.first.release());
  sender->bindRunThreadId(zek::Thread::getCurrentThreadId());
  std::vector<char> bytes;
  char buffer[4096];
  for (int i = 0; i < rounds; ++i) {
    command.Send(sender);
    sender->onTick(0);
    for (int count; (count = net::receive(ends.second.get(), buffer, sizeof buffer)) > 0;) {
      bytes.insert(bytes.end(), buffer, buffer + count);
    }
  }
  return bytes;
}

/// Clients that each send a request a round and wait for its answer; `serve` runs the server.
class EchoClients {
 public:
  EchoClients() : requests_(wireBytes(CCmdServerEcho(), kEchoRounds)) {
    answerSize_ = static_cast<int>(wireBytes(CCmdServerEchoReply(), kEchoRounds).size());
  }

  void add(net::UniqueSocket client) {
    net::setBlocking(client.get(), false);
    clients_.push_back(std::move(client));
  }

  double secondsPerRound(const std::function<void()>& serve) {
    // Each stream opens with a few bytes of its own, which go with the first round.
    const int request = static_cast<int>(requests_.size()) / kEchoRounds;
    const int answer = answerSize_ / kEchoRounds;
    const int opening = static_cast<int>(requests_.size()) % kEchoRounds;
    const int answerOpening = answerSize_ % kEchoRounds;
    std::vector<char> buffer(answer + answerOpening);
    std::vector<int> left(clients_.size());
    int round = 0;
    return bench::secondsPerCall([&] {
      if (round == kEchoRounds) {
        std::fprintf(stderr, "The echo benchmark ran past its %d rounds\n", kEchoRounds);
        std::abort();
      }
      const bool first = round == 0;
      const char* bytes = requests_.data() + (first ? 0 : opening + round * request);
      ++round;
      for (std::size_t i = 0; i < clients_.size(); ++i) {
        net::send(clients_[i].get(), bytes, request + (first ? opening : 0));
        left[i] = answer + (first ? answerOpening : 0);
      }
      for (std::size_t waiting = clients_.size(); waiting > 0;) {
        serve();
        for (std::size_t i = 0; i < clients_.size(); ++i) {
          if (left[i] == 0) continue;
          const int count = net::receive(clients_[i].get(), buffer.data(), left[i]);
          if (count > 0 && (left[i] -= count) == 0) --waiting;
        }
      }
    });
  }

 private:
  std::vector<char> requests_;
  int answerSize_ = 0;
  std::vector<net::UniqueSocket> clients_;
};

#ifdef __linux__

double bareEchoSeconds(EchoClients& clients) {
  const net::UniqueSocket listener(net::openTcp());
  net::SocketAddress address(net::kLoopbackAddress, 0);
  net::bind(listener.get(), address);
  net::listen(listener.get(), 1);
  net::localAddress(listener.get(), address);

  const int epoll = ::epoll_create1(0);
  std::vector<net::UniqueSocket> served;
  for (int i = 0; i < kEchoClients; ++i) {
    net::UniqueSocket client(net::openTcp());
    net::connect(client.get(), address);
    net::UniqueSocket server(net::accept(listener.get()));
    net::setBlocking(server.get(), false);
    epoll_event event{};
    event.events = EPOLLIN;
    event.data.fd = static_cast<int>(server.get());
    ::epoll_ctl(epoll, EPOLL_CTL_ADD, event.data.fd, &event);
    served.push_back(std::move(server));
    clients.add(std::move(client));
  }
  std::vector<epoll_event> events(kEchoClients);
  char buffer[4096];
  const double seconds = clients.secondsPerRound([&] {
    const int ready = ::epoll_wait(epoll, events.data(), kEchoClients, 0);
    for (int i = 0; i < ready; ++i) {
      const int socket = events[i].data.fd;
      for (ssize_t count; (count = ::read(socket, buffer, sizeof buffer)) > 0;) {
        if (::write(socket, buffer, count) != count) std::abort();
      }
    }
  });
  ::close(epoll);
  return seconds;
}

#else

/// Windows has no epoll: the floor asks the platform's poller directly, as the server does.
double bareEchoSeconds(EchoClients& clients) {
  const net::UniqueSocket listener(net::openTcp());
  net::SocketAddress address(net::kLoopbackAddress, 0);
  net::bind(listener.get(), address);
  net::listen(listener.get(), 1);
  net::localAddress(listener.get(), address);

  net::Poller poller;
  std::vector<net::UniqueSocket> served;
  for (int i = 0; i < kEchoClients; ++i) {
    net::UniqueSocket client(net::openTcp());
    net::connect(client.get(), address);
    net::UniqueSocket server(net::accept(listener.get()));
    net::setBlocking(server.get(), false);
    if (poller.add(server.get(), served.size()) != 0) std::abort();
    served.push_back(std::move(server));
    clients.add(std::move(client));
  }
  std::vector<net::Poller::Event> events;
  char buffer[4096];
  return clients.secondsPerRound([&] {
    if (poller.wait(events, 0) < 0) std::abort();
    for (const net::Poller::Event& event : events) {
      if ((event.ready & net::kReadable) == 0) continue;
      const net::Handle socket = served[event.key].get();
      for (int count; (count = net::receive(socket, buffer, sizeof buffer)) > 0;) {
        if (net::send(socket, buffer, count) != count) std::abort();
      }
      poller.want(socket, net::kReadable);
    }
  });
}

#endif

void answerEcho(CCommandSocket* socket, CCmdHead* request, platform::UserWord, platform::UserWord) {
  CCmdServerEchoReply reply;
  reply.m_Data = static_cast<CCmdServerEcho*>(request)->m_Data;
  reply.Send(socket);
}

double commandEchoSeconds(EchoClients& clients) {
  CCmdAnalyserSocket analyser;
  analyser.Install(CCmdServerEcho::kCommandId, CCmdServerEcho::CCmdServerEcho_ProcessSocket,
                   answerEcho, 0, 0);
  const zek::Handle<Server> server = new Server(&analyser);
  for (int i = 0; i < kEchoClients; ++i) clients.add(server->connectClient());
  return clients.secondsPerRound([&] { server->onTick(0); });
}

double echoRatio() {
  EchoClients bare, command;
  return bareEchoSeconds(bare) / commandEchoSeconds(command);
}

#ifdef __linux__

void readByte(int pipe) {
  char byte = 0;
  if (::read(pipe, &byte, 1) != 1) std::abort();
}

void writeByte(int pipe) {
  if (::write(pipe, "x", 1) != 1) std::abort();
}

/// The peers of `count` connections to `port`, in a child process, since both ends of 10,000
/// connections would pass one process's limit of descriptors. Told to, each sends `request`, and
/// the odd ones then close; then the child waits to be told to end.
void runPeers(std::uint16_t port, int count, const std::vector<char>& request, int orders,
              int reports, std::vector<int>& peers) {
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_port = htons(port);
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  for (int i = 0; i < count; ++i) {
    peers[i] = ::socket(AF_INET, SOCK_STREAM, 0);
    if (::connect(peers[i], reinterpret_cast<const sockaddr*>(&address), sizeof address) != 0) {
      std::_Exit(1);
    }
  }
  writeByte(reports);
  readByte(orders);
  for (int i = 0; i < count; ++i) {
    if (::write(peers[i], request.data(), request.size()) != static_cast<ssize_t>(request.size())) {
      std::_Exit(1);
    }
    if (i % 2 == 1) ::close(peers[i]);
  }
  writeByte(reports);
  readByte(orders);
  std::_Exit(0);
}

/// The time of the tick in which half of `count` ready clients leave, per client. Each sends an
/// echo first, so that the answers of those that stay are waiting to go while the others leave.
double leavingTickSecondsPerClient(int count) {
  CCmdAnalyserSocket analyser;
  analyser.Install(CCmdServerEcho::kCommandId, CCmdServerEcho::CCmdServerEcho_ProcessSocket,
                   answerEcho, 0, 0);
  const zek::Handle<Server> server = new Server(&analyser, 4096);
  const std::vector<char> request = wireBytes(CCmdServerEcho(), 1);
  int orders[2], reports[2];
  if (::pipe(orders) != 0 || ::pipe(reports) != 0) std::abort();
  // The child allocates nothing, as another thread may have held the heap at the fork.
  std::vector<int> peers(count);
  const pid_t child = ::fork();
  if (child == 0) runPeers(server->port(), count, request, orders[0], reports[1], peers);
  // Without the child's ends of the pipes, a child that fails is seen.
  ::close(orders[0]);
  ::close(reports[1]);
  while (server->GetClientCount() < count) {
    server->TcpServer::onTick(0);
    if (::waitpid(child, nullptr, WNOHANG) == child) {
      std::fprintf(stderr, "The peers ended after %d connections\n", server->GetClientCount());
      std::abort();
    }
  }
  readByte(reports[0]);
  for (int i = 0; i < 3; ++i) server->onTick(0);

  writeByte(orders[1]);
  readByte(reports[0]);
  // Loopback has delivered every byte and every end by now, so one tick sees them all.
  const auto start = std::chrono::steady_clock::now();
  server->onTick(0);
  const std::chrono::duration<double> seconds = std::chrono::steady_clock::now() - start;
  if (server->GetClientCount() != count / 2) {
    std::fprintf(stderr, "%d of %d clients were left after the tick, not %d\n",
                 server->GetClientCount(), count, count / 2);
    std::abort();
  }
  writeByte(orders[1]);
  ::waitpid(child, nullptr, 0);
  ::close(orders[1]);
  ::close(reports[0]);
  return seconds.count() / count;
}

/// The median of a few interleaved measures of each size, since each is a single tick.
double leavingRatio() {
  constexpr int kRounds = 5;
  std::vector<double> many, few;
  for (int round = 0; round < kRounds; ++round) {
    many.push_back(leavingTickSecondsPerClient(10000));
    few.push_back(leavingTickSecondsPerClient(200));
  }
  const auto median = [](std::vector<double>& times) {
    std::ranges::nth_element(times, times.begin() + times.size() / 2);
    return times[times.size() / 2];
  };
  return median(many) / median(few);
}

const bench::Ratio leaving(
    "Command server: a tick in which half of 10,000 ready clients leave, per client / 100 of 200",
    bench::atMost(2), leavingRatio);

const bench::Ratio echoing(
    "Command server echo, 1,000 clients: rounds a second / a bare epoll server",
    bench::atLeast(0.8), echoRatio);

#else

const bench::Ratio echoing(
    "Command server echo, 1,000 clients: rounds a second / a bare loop over the poller",
    bench::atLeast(0.8), echoRatio);

#endif

const bench::Ratio pipelined("Command socket: echoes a second / bare TCP with one send each",
                             bench::atLeast(3), [] { return bareSeconds() / commandSeconds(); });

const bench::Ratio roundTrip(
    "Command socket: round trips, each end ticked without pause on its own thread / bare TCP",
    bench::atLeast(0.9), [] { return bareRoundTripSeconds() / commandRoundTripSeconds(); });

const bench::Ratio streamed(
    "Command socket: echoes one way / bare TCP, same bytes scrambled, 64 KiB sends",
    bench::atLeast(0.3), [] { return bareStreamSeconds() / commandStreamSeconds(); });

#ifdef __linux__
const bench::Ratio sendAllocations("Command socket: allocations / echo sent", bench::atMost(0),
                                   [] { return bench::allocationsPerCall(sendOneEcho); });
#endif

const bench::Ratio ticking("Command server: a tick's cost per client, among 1,500 / among 100",
                           bench::atMost(2),
                           [] { return tickSecondsPerClient(1500) / tickSecondsPerClient(100); });

const bench::Ratio silentTick("Command server: one tick among 5,000 silent clients / among 100",
                              bench::atMost(2),
                              [] { return tickSeconds(5000) / tickSeconds(100); });

}  // namespace
