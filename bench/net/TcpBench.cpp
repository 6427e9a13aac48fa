#include <algorithm>
#include <fstream>
#include <string>
#include <utility>
#include <vector>

#include "support/Loopback.h"
#include "support/Ratio.h"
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

/// The time for `kBulkSize` bytes, with one thread sending and receiving by turns.
template <class Send, class Receive>
double bulkSeconds(Send send, Receive receive) {
  std::vector<char> block(kBlockSize, 'x');
  return bench::secondsPerCall([&] {
    for (int sent = 0, received = 0; received < kBulkSize;) {
      sent += std::max(0, send(block.data(), std::min(kBlockSize, kBulkSize - sent)));
      received += std::max(0, receive(block.data(), kBlockSize));
    }
  });
}

double bareBulkSeconds() {
  const SocketPair ends = connectedPair();
  return bulkSeconds(
      [&](const char* data, int size) { return net::send(ends.first.get(), data, size); },
      [&](char* buffer, int size) { return net::receive(ends.second.get(), buffer, size); });
}

double streamBulkSeconds() {
  SocketPair ends = connectedPair();
  const auto sender = streamOn(std::move(ends.first)), receiver = streamOn(std::move(ends.second));
  return bulkSeconds(
      [&](const char* data, int size) {
        const int taken = sender->write(data, size);
        sender->onTick(0);
        return taken;
      },
      [&](char* buffer, int size) { return receiver->read(buffer, size); });
}

/// The time that one tick of a poller spends on each of its silent clients.
double pollSecondsPerClient(int count) {
  const auto epoll = zek::TcpEpoll::createInstance();
  std::vector<net::UniqueSocket> clients;
  for (int i = 0; i < count; ++i) {
    SocketPair ends = connectedPair();
    clients.push_back(std::move(ends.first));
    epoll->add(streamOn(std::move(ends.second)));
  }
  return bench::secondsPerCall([&] { epoll->onTick(0); }) / count;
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
  return (addressSpaceKiB() - before) / static_cast<double>(streams.size());
}

const bench::Ratio idle("TcpStream: KiB of address space per quiet connection, among 5,000",
                        bench::atMost(32), idleKiBPerConnection);

const bench::Ratio bulk("TcpStream: bulk speed / bare loopback TCP", bench::atLeast(0.25),
                        [] { return bareBulkSeconds() / streamBulkSeconds(); });

const bench::Ratio polling("TcpEpoll: a tick's cost per client, among 1,500 / among 100",
                           bench::atMost(2),
                           [] { return pollSecondsPerClient(1500) / pollSecondsPerClient(100); });

}  // namespace
