#include "zek/net/TcpServer.h"

#include <algorithm>
#include <utility>

#include "zek/core/Log.h"
#include "zek/core/Time.h"

namespace zek {

namespace net = platform::net;

/// A burst of connections is spread over several ticks, so that the other tasks get their turn.
constexpr unsigned int kAcceptTimeMs = 100;

void TcpServer::onTick(unsigned int /*elapsedMs*/) {
  if (isInvalid()) return;
  const unsigned int start = getTimeTick();
  do {
    pendingSocket_.reset();
    // The listener does not block, as attaching made it so: accept itself says that nobody waits,
    // which saves asking first on every tick.
    SocketAddress peer;
    pendingSocket_.reset(net::accept(getSocket(), &peer));
    if (!pendingSocket_) return;
    if (permission(peer)) {
      onAccept();
    } else {
      pendingSocket_.reset();
    }
  } while (getTimeTick() - start < kAcceptTimeMs);
}

void TcpServer::close() {
  pendingSocket_.reset();
  Socket::close();
}

bool TcpServer::listen(unsigned short port, int backlog) {
  net::UniqueSocket socket(net::openTcp());
  if (!socket) {
    Log::error(L"Create socket error(%d)", net::lastError());
    return false;
  }
  if (net::bind(socket.get(), {net::kAnyAddress, port}) != 0) {
    Log::error(L"Bind socket error(%d)! port(%d)", net::lastError(), port);
    return false;
  }
  if (net::listen(socket.get(), backlog) != 0) {
    Log::error(L"Call listen error(%d)", net::lastError());
    return false;
  }
  Socket::close();
  return handOver(std::move(socket), *this);
}

bool TcpServer::accept(TcpConnection* connection) {
  return connection && handOver(std::move(pendingSocket_), *connection);
}

bool TcpServer::permission(const SocketAddress& peer) {
  const bool admitted = !contains(rejectList_, peer.host()) &&
                        (permitList_.empty() || contains(permitList_, peer.host()));
  if (!admitted) Log::debug(L"Reject (%hs)", peer.toString().c_str());
  return admitted;
}

void TcpServer::addRejectAddress(Ipv4Address address, Ipv4Address mask) {
  add(rejectList_, address, mask);
}

void TcpServer::addPermissionAddress(Ipv4Address address, Ipv4Address mask) {
  add(permitList_, address, mask);
}

void TcpServer::onAccept() {}

void TcpServer::add(Networks& networks, Ipv4Address address, Ipv4Address mask) {
  // A network is known already only when its mask is the same too. By its start alone, a wider
  // network that begins where a narrower one does would be dropped, and a refused one let in.
  const Network network{address & mask, mask};
  if (std::ranges::find(networks, network) == networks.end()) networks.push_back(network);
}

bool TcpServer::contains(const Networks& networks, Ipv4Address host) {
  return std::ranges::any_of(
      networks, [&](const Network& network) { return (host & network.mask) == network.address; });
}

}  // namespace zek
