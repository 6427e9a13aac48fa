#include "zek/net/TcpEpoll.h"

#include <algorithm>
#include <utility>

namespace zek {
namespace {

bool isLive(const TcpConnection& connection) {
  const TcpConnection::ConnectionState state = connection.getConnectionState();
  return !connection.isInvalid() &&
         (state == TcpConnection::Connecting || state == TcpConnection::Connected);
}

}  // namespace

Handle<TcpEpoll> TcpEpoll::createInstance() {
  return new TcpEpoll;
}

TcpEpoll::~TcpEpoll() {
  for (TcpConnection* connection : connections_) connection->polled_ = false;
}

const wchar_t* TcpEpoll::getClassTimestamp() const {
  return kNetClassTimestamp;
}

bool TcpEpoll::add(const Handle<TcpConnection>& connection) {
  if (!connection || !isLive(*connection)) return false;
  if (std::find(connections_.begin(), connections_.end(), connection) == connections_.end()) {
    connections_.push_back(connection);
    connection->polled_ = true;
  }
  return true;
}

void TcpEpoll::remove(const Handle<TcpConnection>& connection) {
  const auto listed = std::find(connections_.begin(), connections_.end(), connection);
  if (listed == connections_.end()) return;
  const Handle<TcpConnection> removed = std::move(*listed);
  connections_.erase(listed);
  removed->polled_ = false;
}

void TcpEpoll::onTick(unsigned int /*elapsedMs*/) {
  dropEnded();
  collect(readSet_, &TcpConnection::receiveMayBlock_);
  collect(writeSet_, &TcpConnection::sendMayBlock_);
  if (readSet_.empty() && writeSet_.empty()) return;
  if (platform::net::select(&readSet_, &writeSet_, nullptr, 0) <= 0) return;
  unblock(readSet_, &TcpConnection::receiveMayBlock_);
  unblock(writeSet_, &TcpConnection::sendMayBlock_);
}

void TcpEpoll::dropEnded() {
  // Released once the list is whole again, since a destructor may come back to the poller.
  std::vector<Handle<TcpConnection>> ended;
  std::erase_if(connections_, [&](const Handle<TcpConnection>& connection) {
    if (isLive(*connection)) return false;
    connection->polled_ = false;
    ended.push_back(connection);
    return true;
  });
}

void TcpEpoll::collect(SocketSet& set, MayBlock mayBlock) const {
  set.clear();
  for (const TcpConnection* connection : connections_) {
    if (connection->*mayBlock) set.push_back(connection->getSocket());
  }
}

void TcpEpoll::unblock(const SocketSet& ready, MayBlock mayBlock) const {
  // The ready sockets are still in the order of the list.
  auto next = ready.begin();
  for (TcpConnection* connection : connections_) {
    if (next == ready.end()) return;
    if (connection->getSocket() != *next) continue;
    connection->*mayBlock = false;
    ++next;
  }
}

}  // namespace zek
