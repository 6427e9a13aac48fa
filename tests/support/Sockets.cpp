#include "support/Sockets.h"

#include <gtest/gtest.h>

#ifdef _WIN32
#include <winsock2.h>
#else
#include <sys/socket.h>
#endif

#include <filesystem>
#include <iterator>
#include <set>

#include "support/Peer.h"

namespace test {

namespace net = platform::net;

/// Only a failing test waits this long.
constexpr int kPatienceMs = 60'000;

bool resetOnClose(platform::net::Handle socket) {
  const linger abort{1, 0};
  return setsockopt(socket, SOL_SOCKET, SO_LINGER, reinterpret_cast<const char*>(&abort),
                    sizeof abort) == 0;
}

namespace {

/// What a descriptor in /proc/self/fd names; empty once it has closed.
std::filesystem::path targetOf(const std::filesystem::path& descriptor) {
  std::error_code error;
  return std::filesystem::read_symlink(descriptor, error);
}

/// The files that the program was started with. ctest leaves its own log open in every test
/// program, and that log grows with what the programs beside this one write.
const std::set<std::filesystem::path> inheritedFiles = [] {
  std::set<std::filesystem::path> files;
  std::error_code error;
  for (const auto& entry : std::filesystem::directory_iterator("/proc/self/fd", error)) {
    files.insert(targetOf(entry.path()));
  }
  return files;
}();

}  // namespace

LoopbackPort::LoopbackPort(net::SocketAddress at) : socket_(net::openTcp()) {
  EXPECT_EQ(net::bind(socket_.get(), at), 0);
  EXPECT_EQ(net::localAddress(socket_.get(), address_), 0);
}

void LoopbackPort::listen() {
  EXPECT_EQ(net::listen(socket_.get(), 128), 0);
}

net::UniqueSocket LoopbackPort::accept() {
  if (net::waitReadable(socket_.get(), kPatienceMs) <= 0) return net::UniqueSocket();
  return net::UniqueSocket(net::accept(socket_.get()));
}

net::UniqueSocket connectTo(std::uint16_t port, net::Ipv4Address from) {
  net::UniqueSocket socket(net::openTcp());
  // A bound port may not be shared even with a closed connection that lingers, so binding each
  // client would soon leave no port for the listeners of a busy machine. Loopback needs no bind.
  const bool bound = from == net::kLoopbackAddress || net::bind(socket.get(), {from, 0}) == 0;
  if (!bound || net::connect(socket.get(), {net::kLoopbackAddress, port}) != 0) {
    socket.reset();
  }
  return socket;
}

bool sendAll(const net::UniqueSocket& socket, std::string_view bytes) {
  while (!bytes.empty()) {
    const int sent = net::send(socket.get(), bytes.data(), static_cast<int>(bytes.size()));
    if (sent < 0) return false;
    bytes.remove_prefix(sent);
  }
  return true;
}

std::string receiveUpTo(const net::UniqueSocket& socket, std::size_t size) {
  std::string bytes(size, '\0');
  std::size_t filled = 0;
  while (filled < size) {
    if (net::waitReadable(socket.get(), kPatienceMs) <= 0) {
      ADD_FAILURE() << "The peer neither sent nor closed.";
      break;
    }
    const int count = net::receive(socket.get(), &bytes[filled], static_cast<int>(size - filled));
    if (count <= 0) break;
    filled += count;
  }
  bytes.resize(filled);
  return bytes;
}

std::ptrdiff_t openDescriptorCount() {
  if (onWindows()) return 0;
  return std::distance(std::filesystem::directory_iterator("/proc/self/fd"), {});
}

std::uintmax_t openFileBytes() {
  if (onWindows()) return 0;
  std::uintmax_t total = 0;
  for (const auto& entry : std::filesystem::directory_iterator("/proc/self/fd")) {
    // A descriptor may close while it is looked at.
    std::error_code error;
    if (!is_regular_file(entry.path(), error) || inheritedFiles.contains(targetOf(entry.path()))) {
      continue;
    }
    const std::uintmax_t size = file_size(entry.path(), error);
    if (!error) total += size;
  }
  return total;
}

}  // namespace test
