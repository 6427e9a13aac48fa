#include "LocalServer.h"

#include <cstdio>
#include <ctime>
#include <limits>

#include "platform/Random.h"

namespace motion {
namespace {

namespace net = platform::net;

constexpr std::uint16_t kUsualPort = 54321;
constexpr int kBindAttempts = 20;
constexpr int kReceiveSize = 32;

/// From 20000 to 65528.
std::uint16_t RandomPort(platform::Random& random) {
  return static_cast<std::uint16_t>(random.next() * 45530.0 / 32768 + 20000);
}

}  // namespace

std::optional<std::uint16_t> LocalServer::StartLocalServer() {
  if (sockets_.error() != 0) {
    std::printf("WSAStartup failed with error: %d\n", sockets_.error());
    return std::nullopt;
  }
  listener_.reset(net::openTcp());
  if (!listener_) {
    std::printf("socket failed with error: %d\n", net::lastError());
    return std::nullopt;
  }
  net::setBlocking(listener_.get(), false);

  const std::optional<std::uint16_t> port = Bind();
  if (port && net::listen(listener_.get(), std::numeric_limits<int>::max()) == 0) {
    std::printf("start server socket success\n");
    return port;
  }
  if (port) std::printf("listen failed with error: %d\n", net::lastError());
  listener_.reset();
  return port;
}

std::optional<std::uint16_t> LocalServer::Bind() {
  platform::Random random(static_cast<std::uint32_t>(std::time(nullptr)));
  std::uint16_t port = kUsualPort;
  for (int attempt = 0; attempt < kBindAttempts; ++attempt, port = RandomPort(random)) {
    if (net::bind(listener_.get(), {net::kLoopbackAddress, port}) == 0) {
      std::printf("bind socket port %d success\n", port);
      return port;
    }
    std::printf("bind %d failed with error: %d\n", port, net::lastError());
  }
  return std::nullopt;
}

void LocalServer::CloseServer() {
  const std::lock_guard guard(lock_);
  listener_.reset();
  clients_.clear();
  std::printf("CloseServer ..\n");
}

void LocalServer::AcceptClients() {
  if (!listener_ || net::waitReadable(listener_.get(), 0) != 1) return;
  net::UniqueSocket socket(net::accept(listener_.get()));
  if (!socket) {
    std::printf("\naccept failed with error: %d\n", net::lastError());
    return;
  }
  net::setOption(socket.get(), net::Option::kNoDelay, 1);
  net::setBlocking(socket.get(), false);
  const std::lock_guard guard(lock_);
  clients_.push_back({std::move(socket), {}});
  std::printf("\naccept new connect, size=%d\n", static_cast<int>(clients_.size()));
}

LocalServer::Bytes LocalServer::ReceiveFromClients() {
  const std::lock_guard guard(lock_);
  Bytes newest;
  for (Client& client : clients_) {
    client.Flush();
    if (net::waitReadable(client.socket.get(), 0) != 1) continue;
    std::uint8_t bytes[kReceiveSize];
    const int count = net::receive(client.socket.get(), bytes, sizeof bytes);
    if (count > 0) {
      if (&client == &clients_.back()) newest.assign(bytes, bytes + count);
      continue;
    }
    if (count == 0) {
      std::printf("\nConnection closing...\n");
    } else {
      std::printf("\nrecv failed with error: %d\n", net::lastError());
    }
    client.socket.reset();
    std::printf("\nConnection delete\n");
  }
  std::erase_if(clients_, [](const Client& client) { return !client.socket; });
  return newest;
}

void LocalServer::SendToAll(std::span<const std::uint8_t> bytes, const char* note) {
  const std::lock_guard guard(lock_);
  for (Client& client : clients_) {
    if (!client.Send(bytes)) std::printf("send failed with error: %d\n", net::lastError());
    if (note) std::printf("%s", note);
  }
}

bool LocalServer::HasClients() const {
  const std::lock_guard guard(lock_);
  return !clients_.empty();
}

bool LocalServer::Client::Send(std::span<const std::uint8_t> bytes) {
  // A client finds the reports only by their length, so none may be left half sent.
  if (!Flush()) return false;
  const int sent = net::send(socket.get(), bytes.data(), static_cast<int>(bytes.size()));
  if (sent < 0) return false;
  unsent.assign(bytes.begin() + sent, bytes.end());
  return true;
}

bool LocalServer::Client::Flush() {
  while (!unsent.empty()) {
    const int sent = net::send(socket.get(), unsent.data(), static_cast<int>(unsent.size()));
    if (sent <= 0) return false;
    unsent.erase(unsent.begin(), unsent.begin() + sent);
  }
  return true;
}

}  // namespace motion
