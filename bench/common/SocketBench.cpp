#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <memory>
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

bench::Sample bareSeconds() {
  struct State {
    bench::SocketPair ends = bench::connectedPair();
    std::vector<char> bytes = std::vector<char>(kMessages * kMessageSize);
  };
  const auto state = std::make_shared<State>();
  return bench::secondsPerCall([state] {
    for (int i = 0; i < kMessages; ++i) {
      net::send(state->ends.first.get(), state->bytes.data(), kMessageSize);
    }
    for (int left = kMessages * kMessageSize; left > 0;) {
      left -= std::max(0, net::receive(state->ends.second.get(), state->bytes.data(), left));
    }
  });
}

constexpr int kStreamed = 100000;
constexpr int kGather = 1 << 16;

/// `kStreamed` echoes' worth of bytes one way, scrambled by the recurrence before each 64 KiB send
/// and after each receive, with one thread sending and receiving by turns.
bench::Sample bareStreamSeconds() {
  struct State {
    bench::SocketPair ends = bench::connectedPair();
    std::uint32_t key = zek::StreamScrambler::configuredKey().value();
    std::vector<char> plain = bench::randomBytes(kGather);
    std::vector<char> out = std::vector<char>(kGather), in = std::vector<char>(kGather);
  };
  const auto state = std::make_shared<State>();
  constexpr int kTotal = kStreamed * kMessageSize;
  return bench::secondsPerCall([state] {
    State& s = *state;
    std::uint32_t sum = 0;
    for (int sent = 0, received = 0; received < kTotal;) {
      if (sent < kTotal) {
        const int size = std::min(kGather, kTotal - sent);
        sum += bench::runRecurrence(s.plain.data(), s.out.data(), size, s.key, true);
        for (int done = 0; done < size;) {
          done += std::max(0, net::send(s.ends.first.get(), s.out.data() + done, size - done));
        }
        sent += size;
      }
      for (int count; (count = net::receive(s.ends.second.get(), s.in.data(), kGather)) > 0;) {
        sum += bench::runRecurrence(s.in.data(), s.in.data(), count, s.key, false);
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

/// `kMessages` echoes sent, and then both ends ticked by turns until all have arrived.
bench::Sample commandSeconds() {
  const auto pair = std::make_shared<CommandPair>();
  return bench::secondsPerCall([pair] {
    const CCmdServerEcho echo;
    for (pair->left = 0; pair->left < kMessages; ++pair->left) echo.Send(pair->sender);
    while (pair->left > 0) {
      pair->sender->onTick(0);
      pair->receiver->onTick(0);
    }
  });
}

/// `kStreamed` echoes one way; the sender ticks after every thousand, as a busy client would.
bench::Sample commandStreamSeconds() {
  const auto pair = std::make_shared<CommandPair>();
  return bench::secondsPerCall([pair] {
    const CCmdServerEcho echo;
    pair->left = kStreamed;
    for (int i = 1; i <= kStreamed; ++i) {
      echo.Send(pair->sender);
      if (i % 1000 == 0) {
        pair->sender->onTick(0);
        pair->receiver->onTick(0);
      }
    }
    while (pair->left > 0) {
      pair->sender->onTick(0);
      pair->receiver->onTick(0);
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

/// The round trips of one call of a round-trip sample. The answering thread is started for each
/// call, so that the side not being measured leaves no thread spinning beside the other.
constexpr int kRoundTrips = 1000;

/// A thread that runs `step` without pause, kept on the second processor of the program's, until
/// it is dropped. The thread that starts it goes to the first, with `bench::PinnedWhile` made
/// after it, so that each side of a row has the same two processors.
class Spinning {
 public:
  explicit Spinning(std::function<void()> step)
      : thread_([this, step = std::move(step)] {
          bench::pinToProcessor(1);
          while (!done_.load(std::memory_order_relaxed)) step();
        }) {}
  ~Spinning() {
    done_ = true;
    thread_.join();
  }
  Spinning(const Spinning&) = delete;
  Spinning& operator=(const Spinning&) = delete;

 private:
  /// Read by the spinning thread on every step, and on a line of its own for that.
  alignas(64) std::atomic<bool> done_ = false;
  std::thread thread_;
};

/// What one end of a round trip writes on every trip. Each end has its own, on cache lines of its
/// own, so that neither end's writes slow the other's reads: the trips measure the sockets alone.
template <typename T>
struct alignas(64) OwnLines {
  T value{};
};

/// A sample of one small message each way between two bare non-blocking sockets: the answering
/// end reads without pause on a thread of its own and sends back each message whole, and the
/// calling thread sends one and reads until its answer is in.
bench::Sample bareRoundTripSeconds() {
  struct Answering {
    char bytes[kRoundTripSize] = {};
    int got = 0;
  };
  const auto ends = std::make_shared<bench::SocketPair>(bench::connectedPair());
  const bench::Sample sample = bench::secondsPerCall([ends] {
    const auto answering = std::make_unique<OwnLines<Answering>>();
    const Spinning peer([ends, &answering = answering->value] {
      answering.got += std::max(0, net::receive(ends->second.get(), answering.bytes + answering.got,
                                                kRoundTripSize - answering.got));
      if (answering.got < kRoundTripSize) return;
      answering.got = 0;
      net::send(ends->second.get(), answering.bytes, kRoundTripSize);
    });
    const bench::PinnedWhile pinned(0);
    const auto asking = std::make_unique<OwnLines<char[kRoundTripSize]>>();
    for (int trip = 0; trip < kRoundTrips; ++trip) {
      net::send(ends->first.get(), asking->value, kRoundTripSize);
      for (int got = 0; got < kRoundTripSize;) {
        got +=
            std::max(0, net::receive(ends->first.get(), asking->value + got, kRoundTripSize - got));
      }
    }
  });
  return [sample] { return sample() / kRoundTrips; };
}

/// A sample of an echo and its answer between two command sockets: the answering one ticked
/// without pause on a thread of its own, and the asking one ticked by the calling thread until the
/// answer is in.
bench::Sample commandRoundTripSeconds() {
  struct End {
    CCmdAnalyserSocket analyser;
    zek::Handle<CCommandSocket> socket;
  };
  struct Asking : End {
    int answers = 0;
    int sent = 0;
  };
  struct State {
    OwnLines<Asking> asking;
    OwnLines<End> answering;
  };
  const auto state = std::make_shared<State>();
  Asking& asking = state->asking.value;
  End& answering = state->answering.value;
  answering.analyser.Install(
      CCmdServerEcho::kCommandId, CCmdServerEcho::CCmdServerEcho_ProcessSocket,
      [](CCommandSocket* socket, CCmdHead* request, platform::UserWord, platform::UserWord) {
        CCmdServerEchoReply reply;
        reply.m_Data = static_cast<CCmdServerEcho*>(request)->m_Data;
        reply.Send(socket);
      },
      0, 0);
  // Counted by the asking thread alone, which ticks the socket that calls this.
  asking.analyser.Install(
      CCmdServerEchoReply::kCommandId, CCmdServerEchoReply::CCmdServerEchoReply_ProcessSocket,
      [](CCommandSocket*, CCmdHead*, platform::UserWord answers, platform::UserWord) {
        ++*reinterpret_cast<int*>(answers);
      },
      reinterpret_cast<platform::UserWord>(&asking.answers), 0);

  bench::SocketPair ends = bench::connectedPair();
  asking.socket = CCommandSocket::createInstance(&asking.analyser);
  answering.socket = CCommandSocket::createInstance(&answering.analyser);
  asking.socket->attach(ends.first.release());
  asking.socket->bindRunThreadId(zek::Thread::getCurrentThreadId());
  answering.socket->attach(ends.second.release());
  const bench::Sample sample = bench::secondsPerCall([state] {
    Asking& asking = state->asking.value;
    CCommandSocket* const answeringSocket = state->answering.value.socket;
    const Spinning peer([answeringSocket, bound = false]() mutable {
      if (!bound) {
        answeringSocket->bindRunThreadId(zek::Thread::getCurrentThreadId());
        bound = true;
      }
      answeringSocket->onTick(0);
    });
    const bench::PinnedWhile pinned(0);
    const CCmdServerEcho echo;
    for (int trip = 0; trip < kRoundTrips; ++trip) {
      echo.Send(asking.socket);
      for (++asking.sent; asking.answers < asking.sent;) asking.socket->onTick(0);
    }
  });
  return [sample] { return sample() / kRoundTrips; };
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
    net::UniqueSocket client = bench::connectTo({net::kLoopbackAddress, port()});
    tickUntilClients(GetClientCount() + 1);
    return client;
  }

  /// Ticks until `count` clients are in. A server that takes in none for ten seconds waits for
  /// clients that failed, most likely for want of open files, and the program ends saying so.
  void tickUntilClients(int count) {
    constexpr auto kStalled = std::chrono::seconds(10);
    auto since = std::chrono::steady_clock::now();
    for (int had = GetClientCount(); had < count;) {
      TcpServer::onTick(0);
      if (GetClientCount() != had) {
        had = GetClientCount();
        since = std::chrono::steady_clock::now();
      } else if (std::chrono::steady_clock::now() - since > kStalled) {
        std::fprintf(stderr,
                     "The server took in %d of %d clients and no more; the rows with "
                     "thousands of clients need over 10,000 open files\n",
                     had, count);
        std::abort();
      }
    }
  }

 private:
  struct Guest : CFrameworkClientSocket {
    explicit Guest(CCmdAnalyserSocket* analyser) : CFrameworkClientSocket(analyser) {}
  };

  void onAccept() override { accept(zek::Handle<Guest>(new Guest(analyser_))); }

  CCmdAnalyserSocket* analyser_;
};

/// The ticks that a server is given after its clients connect and before it is timed. Its first
/// two ticks take in the new clients, at a hundred times the cost of a later one under Wine; the
/// sample would otherwise settle on one tick a call, too short to time.
constexpr int kSettlingTicks = 10;

/// A sample of the time of one tick of a server whose `count` clients send nothing.
bench::Sample tickSeconds(int count) {
  const zek::Handle<Server> server = new Server;
  auto clients = std::make_shared<std::vector<net::UniqueSocket>>(count);
  for (net::UniqueSocket& client : *clients) client = server->connectClient();
  for (int i = 0; i < kSettlingTicks; ++i) server->onTick(0);
  return bench::secondsPerCall([server, clients] { server->onTick(0); });
}

bench::Sample tickSecondsPerClient(int count) {
  return [tick = tickSeconds(count), count] { return tick() / count; };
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

  /// One round: every client sends its request, and the server is served until all answers are
  /// in. The clients and the server share the one thread.
  void round(const std::function<void()>& serve) {
    // Each stream opens with a few bytes of its own, which go with the first round.
    const int request = static_cast<int>(requests_.size()) / kEchoRounds;
    const int answer = answerSize_ / kEchoRounds;
    const int opening = static_cast<int>(requests_.size()) % kEchoRounds;
    const int answerOpening = answerSize_ % kEchoRounds;
    if (round_ == kEchoRounds) {
      std::fprintf(stderr, "The echo benchmark ran past its %d rounds\n", kEchoRounds);
      std::abort();
    }
    buffer_.resize(answer + answerOpening);
    left_.resize(clients_.size());
    const bool first = round_ == 0;
    const char* bytes = requests_.data() + (first ? 0 : opening + round_ * request);
    ++round_;
    for (std::size_t i = 0; i < clients_.size(); ++i) {
      net::send(clients_[i].get(), bytes, request + (first ? opening : 0));
      left_[i] = answer + (first ? answerOpening : 0);
    }
    for (std::size_t waiting = clients_.size(); waiting > 0;) {
      serve();
      for (std::size_t i = 0; i < clients_.size(); ++i) {
        if (left_[i] == 0) continue;
        const int count = net::receive(clients_[i].get(), buffer_.data(), left_[i]);
        if (count > 0 && (left_[i] -= count) == 0) --waiting;
      }
    }
  }

 private:
  std::vector<char> requests_;
  int answerSize_ = 0;
  std::vector<net::UniqueSocket> clients_;
  int round_ = 0;
  std::vector<char> buffer_;
  std::vector<int> left_;
};

/// Connects each of the clients to a listener of its own, and gives the server ends, which do not
/// block.
std::vector<net::UniqueSocket> connectEchoClients(EchoClients& clients) {
  const net::UniqueSocket listener(net::openTcp());
  net::SocketAddress address(net::kLoopbackAddress, 0);
  net::bind(listener.get(), address);
  net::listen(listener.get(), 1);
  net::localAddress(listener.get(), address);
  std::vector<net::UniqueSocket> served;
  for (int i = 0; i < kEchoClients; ++i) {
    net::UniqueSocket client = bench::connectTo(address);
    net::UniqueSocket server = bench::acceptFrom(listener.get());
    net::setBlocking(server.get(), false);
    served.push_back(std::move(server));
    clients.add(std::move(client));
  }
  return served;
}

#ifdef __linux__

/// A server of a few lines: one epoll set, and each ready socket's bytes written straight back.
class BareEchoServer {
 public:
  explicit BareEchoServer(EchoClients& clients) : epoll_(::epoll_create1(0)) {
    served_ = connectEchoClients(clients);
    for (const net::UniqueSocket& server : served_) {
      epoll_event event{};
      event.events = EPOLLIN;
      event.data.fd = static_cast<int>(server.get());
      ::epoll_ctl(epoll_, EPOLL_CTL_ADD, event.data.fd, &event);
    }
  }
  ~BareEchoServer() { ::close(epoll_); }
  BareEchoServer(const BareEchoServer&) = delete;
  BareEchoServer& operator=(const BareEchoServer&) = delete;

  void serve() {
    const int ready = ::epoll_wait(epoll_, events_.data(), kEchoClients, 0);
    for (int i = 0; i < ready; ++i) {
      const int socket = events_[i].data.fd;
      for (ssize_t count; (count = ::read(socket, buffer_, sizeof buffer_)) > 0;) {
        if (::write(socket, buffer_, count) != count) std::abort();
      }
    }
  }

 private:
  int epoll_;
  std::vector<net::UniqueSocket> served_;
  std::vector<epoll_event> events_ = std::vector<epoll_event>(kEchoClients);
  char buffer_[4096];
};

#else

/// Windows has no epoll: the floor asks the platform's poller directly, as the server does, and
/// writes back what each ready socket has.
class BareEchoServer {
 public:
  explicit BareEchoServer(EchoClients& clients) {
    served_ = connectEchoClients(clients);
    for (std::size_t key = 0; key < served_.size(); ++key) {
      if (poller_.add(served_[key].get(), key) != 0) std::abort();
    }
  }

  void serve() {
    if (poller_.wait(events_, 0) < 0) std::abort();
    for (const net::Poller::Event& event : events_) {
      if ((event.ready & net::kReadable) == 0) continue;
      const net::Handle socket = served_[event.key].get();
      for (int count; (count = net::receive(socket, buffer_, sizeof buffer_)) > 0;) {
        if (net::send(socket, buffer_, count) != count) std::abort();
      }
      poller_.want(socket, net::kReadable);
    }
  }

 private:
  net::Poller poller_;
  std::vector<net::UniqueSocket> served_;
  std::vector<net::Poller::Event> events_;
  char buffer_[4096];
};

#endif

void answerEcho(CCommandSocket* socket, CCmdHead* request, platform::UserWord, platform::UserWord) {
  CCmdServerEchoReply reply;
  reply.m_Data = static_cast<CCmdServerEcho*>(request)->m_Data;
  reply.Send(socket);
}

/// The command server with `kEchoClients` clients, and those clients.
struct CommandEcho {
  EchoClients clients;
  CCmdAnalyserSocket analyser;
  zek::Handle<Server> server;

  CommandEcho() {
    analyser.Install(CCmdServerEcho::kCommandId, CCmdServerEcho::CCmdServerEcho_ProcessSocket,
                     answerEcho, 0, 0);
    server = new Server(&analyser);
    for (int i = 0; i < kEchoClients; ++i) clients.add(server->connectClient());
  }
};

/// Both servers, and their clients, run on one thread; rounds of each are timed by turns.
bench::Sides echoSides() {
  struct Bare {
    EchoClients clients;
    BareEchoServer server{clients};
  };
  const auto bare = std::make_shared<Bare>();
  const auto command = std::make_shared<CommandEcho>();
  return {bench::secondsPerCall([bare] { bare->clients.round([&] { bare->server.serve(); }); }),
          bench::secondsPerCall(
              [command] { command->clients.round([&] { command->server->onTick(0); }); })};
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
  if (child == 0) {
    bench::pinToProcessor(1);
    runPeers(server->port(), count, request, orders[0], reports[1], peers);
  }
  // The server keeps one processor and the peers another, so that no turn moves either.
  const bench::PinnedWhile pinned(0);
  // Without the child's ends of the pipes, a child that fails is seen.
  ::close(orders[0]);
  ::close(reports[1]);
  server->tickUntilClients(count);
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

/// Each sample is a single tick of a server made for it, the peers in a child process. The small
/// server's tick is short enough for a moment's noise to double it, so its sample is the median of
/// a few.
const bench::Ratio leaving(
    "Command server: a tick in which half of 10,000 ready clients leave, per client / the same "
    "for 100 of 200, one server thread each",
    bench::atMost(2), [] {
      return bench::Sides{
          [] { return leavingTickSecondsPerClient(10000); },
          [] {
            return bench::median(bench::repeat([] { return leavingTickSecondsPerClient(200); }, 5));
          }};
    });

const bench::Ratio echoing(
    "Command server echo, 1,000 clients that each send one and wait for the answer: rounds a "
    "second / a bare epoll server that writes back what it reads; server and clients on one "
    "thread each side",
    bench::atLeast(0.9), echoSides);

#else

const bench::Ratio echoing(
    "Command server echo, 1,000 clients that each send one and wait for the answer: rounds a "
    "second / a bare loop over the poller that writes back what it reads; server and clients on "
    "one thread each side",
    bench::atLeast(0.9), echoSides);

#endif

const bench::Ratio pipelined(
    "Command socket: 1,000 echoes sent, then both ends ticked until all arrive: echoes a second / "
    "bare TCP with one send of an echo's bytes each; one thread each side",
    bench::atLeast(3), [] {
      // A sample of either side lasts a few of the scheduler's slices, so one lost to another
      // program can double it: each turn is the median of several samples, on both sides alike.
      const auto median = [](const bench::Sample& sample) {
        return [sample] { return bench::median(bench::repeat(sample, 5)); };
      };
      return bench::Sides{median(bareSeconds()), median(commandSeconds())};
    });

const bench::Ratio roundTrip(
    "Command socket: 1,000 round trips of an echo and its answer, the answering end ticked without "
    "pause on a thread of its own: round trips a second / two bare sockets whose ends read without "
    "pause, the same",
    bench::atLeast(0.9), [] {
      return bench::Sides{bareRoundTripSeconds(), commandRoundTripSeconds()};
    });

const bench::Ratio streamed(
    "Command socket: 100,000 echoes one way, ticks every 1,000: echoes a second / bare TCP with "
    "as many random bytes scrambled by the recurrence, 64 KiB sends; one thread each side",
    bench::atLeast(0.5), [] {
      return bench::Sides{bareStreamSeconds(), commandStreamSeconds()};
    });

#ifdef __linux__
const bench::Ratio sendAllocations("Command socket: allocations / echo sent", bench::atMost(0),
                                   [] { return bench::allocationsPerCall(sendOneEcho); });
#endif

const bench::Ratio ticking(
    "Command server: a tick's cost per silent client, among 1,500 / among 100, one thread each",
    bench::atMost(2), [] {
      return bench::Sides{tickSecondsPerClient(1500), tickSecondsPerClient(100)};
    });

const bench::Ratio silentTick(
    "Command server: one tick among 5,000 silent clients / among 100, one thread each",
    bench::atMost(2), [] {
      return bench::Sides{tickSeconds(5000), tickSeconds(100)};
    });

}  // namespace
