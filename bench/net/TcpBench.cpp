#include <malloc.h>

#include <algorithm>
#include <atomic>
#include <cstdint>
#include <fstream>
#include <memory>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "support/Loopback.h"
#include "support/Ratio.h"
#include "support/Recurrence.h"
#include "zek/net/StreamScrambler.h"
#include "zek/net/TcpEpoll.h"
#include "zek/net/TcpStream.h"

namespace {

namespace net = platform::net;
using bench::connectedPair;
using bench::SocketPair;

constexpr int kBlockSize = 1 << 16;
constexpr int kBulkSize = 16 << 20;

zek::Handle<zek::TcpStream> streamOn(net::UniqueSocket socket) {
  const auto stream = zek::TcpStream::createInstance();
  stream->attach(socket.release());
  return stream;
}

/// A sample of the time for `kBulkSize` bytes, with one thread sending and receiving by turns.
template <class Send, class Receive>
bench::Sample bulkSeconds(Send send, Receive receive) {
  auto block = std::make_shared<std::vector<char>>(kBlockSize, 'x');
  return bench::secondsPerCall([send, receive, block] {
    for (int sent = 0, received = 0; received < kBulkSize;) {
      sent += std::max(0, send(block->data(), std::min(kBlockSize, kBulkSize - sent)));
      received += std::max(0, receive(block->data(), kBlockSize));
    }
  });
}

bench::Sample bareBulkSeconds() {
  const auto ends = std::make_shared<const SocketPair>(connectedPair());
  return bulkSeconds(
      [ends](const char* data, int size) { return net::send(ends->first.get(), data, size); },
      [ends](char* buffer, int size) { return net::receive(ends->second.get(), buffer, size); });
}

bench::Sample streamBulkSeconds() {
  SocketPair ends = connectedPair();
  const auto sender = streamOn(std::move(ends.first)), receiver = streamOn(std::move(ends.second));
  return bulkSeconds(
      [sender](const char* data, int size) {
        const int taken = sender->write(data, size);
        sender->onTick(0);
        return taken;
      },
      [receiver](char* buffer, int size) { return receiver->read(buffer, size); });
}

constexpr std::int64_t kOneWaySize = std::int64_t{256} << 20;

/// A sample of the time for `kOneWaySize` bytes one way, with a thread for each end, started for
/// each sample and kept on a processor of its own, the same for both sides of a row. `send` is
/// offered a block at a time and gives what it took; `receive` gives the bytes that it has taken
/// in.
template <class Send, class Receive>
bench::Sample oneWaySeconds(Send send, Receive receive) {
  return bench::secondsPerCall([send, receive] {
    std::thread sender([&] {
      bench::pinToProcessor(1);
      const std::vector<char> block = bench::randomBytes(kBlockSize);
      for (std::int64_t sent = 0; sent < kOneWaySize;) {
        sent += std::max(0, send(block.data(), static_cast<int>(std::min<std::int64_t>(
                                                   kBlockSize, kOneWaySize - sent))));
      }
    });
    std::thread receiver([&] {
      bench::pinToProcessor(0);
      std::vector<char> buffer(kBlockSize);
      for (std::int64_t received = 0; received < kOneWaySize;) {
        received += std::max(0, receive(buffer.data(), kBlockSize));
      }
    });
    sender.join();
    receiver.join();
  });
}

/// The system grows a loopback connection's buffers by what its reader took in the last round trip,
/// so that two connections made alike may end a run with buffers ten times apart. Both sides of
/// the one-way rows set the same sizes, which the system then keeps.
constexpr int kOneWayBufferSize = 4 << 20;

SocketPair oneWayPair() {
  SocketPair ends = connectedPair();
  for (const net::UniqueSocket* end : {&ends.first, &ends.second}) {
    net::setOption(end->get(), net::Option::kSendBufferSize, kOneWayBufferSize);
    net::setOption(end->get(), net::Option::kReceiveBufferSize, kOneWayBufferSize);
  }
  return ends;
}

/// Bare TCP, with the scrambler's recurrence run over every byte on both ends when `scrambling`.
/// The sender goes on once the socket has taken the whole block.
bench::Sample bareOneWaySeconds(bool scrambling) {
  struct State {
    SocketPair ends = oneWayPair();
    std::uint32_t key = zek::StreamScrambler::configuredKey().value();
    std::atomic<std::uint32_t> sums{0};
    std::vector<char> scrambled = std::vector<char>(kBlockSize);
  };
  const auto state = std::make_shared<State>();
  return oneWaySeconds(
      [state, scrambling](const char* data, int size) {
        if (scrambling) {
          state->sums +=
              bench::runRecurrence(data, state->scrambled.data(), size, state->key, true);
          data = state->scrambled.data();
        }
        for (int done = 0; done < size;) {
          done += std::max(0, net::send(state->ends.first.get(), data + done, size - done));
        }
        return size;
      },
      [state, scrambling](char* buffer, int size) {
        const int count = net::receive(state->ends.second.get(), buffer, size);
        if (scrambling && count > 0) {
          state->sums += bench::runRecurrence(buffer, buffer, count, state->key, false);
        }
        return count;
      });
}

/// A stream never refuses bytes, so its sender, like the bare one, goes on once the socket has
/// taken all that it was given, ticking the stream meanwhile.
bench::Sample streamOneWaySeconds() {
  struct State {
    zek::Handle<zek::TcpStream> sender, receiver;
  };
  const auto state = std::make_shared<State>();
  SocketPair ends = oneWayPair();
  state->sender = streamOn(std::move(ends.first));
  state->receiver = streamOn(std::move(ends.second));
  return oneWaySeconds(
      [state](const char* data, int size) {
        const int taken = state->sender->write(data, size);
        do {
          state->sender->onTick(0);
        } while (state->sender->hasOutputWaiting());
        return taken;
      },
      [state](char* buffer, int size) { return state->receiver->read(buffer, size); });
}

/// A sample of the time that one tick of a poller spends on each of its silent clients.
bench::Sample pollSecondsPerClient(int count) {
  struct State {
    zek::Handle<zek::TcpEpoll> epoll = zek::TcpEpoll::createInstance();
    std::vector<net::UniqueSocket> clients;
  };
  const auto state = std::make_shared<State>();
  for (int i = 0; i < count; ++i) {
    SocketPair ends = connectedPair();
    state->clients.push_back(std::move(ends.first));
    state->epoll->add(streamOn(std::move(ends.second)));
  }
  const bench::Sample tick = bench::secondsPerCall([state] { state->epoll->onTick(0); });
  return [tick, count] { return tick() / count; };
}

/// The heap that this process uses, in KiB.
double heapKiB() {
  const struct mallinfo2 heap = mallinfo2();
  return static_cast<double>(heap.uordblks + heap.hblkhd) / 1024;
}

/// The address space that this process holds, in KiB.
double addressSpaceKiB() {
  std::ifstream status("/proc/self/status");
  for (std::string word; status >> word;) {
    if (word == "VmSize:" && status >> word) return std::stod(word);
  }
  return 0;
}

/// The address space that each connection holds once it has said something and gone quiet, over
/// many of them, so that the heap's own steps weigh little.
double idleKiBPerConnection() {
  constexpr int kPairs = 2500;
  const std::string greeting(100, 'x');
  std::vector<zek::Handle<zek::TcpStream>> streams;
  const double before = addressSpaceKiB();
  const double heapBefore = heapKiB();
  for (int i = 0; i < kPairs; ++i) {
    SocketPair ends = connectedPair();
    const auto client = streamOn(std::move(ends.first)), server = streamOn(std::move(ends.second));
    client->write(greeting.data(), static_cast<int>(greeting.size()));
    client->onTick(0);
    char heard[128];
    for (int count = 0; count < static_cast<int>(greeting.size());) {
      count += std::max(0, server->read(heard + count, static_cast<int>(sizeof heard) - count));
    }
    streams.push_back(client);
    streams.push_back(server);
  }
  // The heap may hand out again what the rows before gave back, which the address space then
  // does not show; pages that connections map for themselves show there alone.
  const double grown = std::max(addressSpaceKiB() - before, heapKiB() - heapBefore);
  return grown / static_cast<double>(streams.size());
}

const bench::Ratio idle(
    "TcpStream: KiB per quiet connection, the more of address space and heap that it adds, among "
    "5,000",
    bench::atMost(32), idleKiBPerConnection);

/// Reported only: on loopback the wire's recurrence, which a reader must run word after word, costs
/// more than the copies of bare TCP, so the row against the floor that runs it holds the target.
const bench::Ratio bulk(
    "TcpStream: 16 MiB sent and received by turns on one thread, speed / the same over bare "
    "loopback TCP",
    {}, [] {
      return bench::Sides{bareBulkSeconds(), streamBulkSeconds()};
    });

const bench::Ratio oneWay(
    "TcpStream: 256 MiB one way, speed / bare TCP that runs the recurrence on both ends; each "
    "side a sending and a receiving thread",
    bench::atLeast(0.85), [] {
      return bench::Sides{bareOneWaySeconds(true), streamOneWaySeconds()};
    });

const bench::Ratio oneWayBare(
    "TcpStream: 256 MiB one way, speed / bare TCP; each side a sending and a receiving thread", {},
    [] {
      return bench::Sides{bareOneWaySeconds(false), streamOneWaySeconds()};
    });

const bench::Ratio polling(
    "TcpEpoll: a tick's cost per silent client, among 1,500 / among 100, one thread each",
    bench::atMost(2), [] {
      return bench::Sides{pollSecondsPerClient(1500), pollSecondsPerClient(100)};
    });

}  // namespace
