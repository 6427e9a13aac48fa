#include "zek/net/TcpEpoll.h"

#include <utility>
#include <vector>

#include "zek/core/Log.h"
#include "zek/core/StringHelper.h"

namespace zek {
namespace {

namespace net = platform::net;

bool isLive(const TcpConnection& connection) {
  const TcpConnection::ConnectionState state = connection.getConnectionState();
  return !connection.isInvalid() &&
         (state == TcpConnection::Connecting || state == TcpConnection::Connected);
}

std::uintptr_t keyOf(TcpConnection* connection) {
  return reinterpret_cast<std::uintptr_t>(connection);
}

}  // namespace

Handle<TcpEpoll> TcpEpoll::createInstance() {
  return new TcpEpoll;
}

TcpEpoll::~TcpEpoll() {
  for (auto& [connection, entry] : connections_) {
    connection->poller_ = nullptr;
    connection->readyAt_ = connection->changeAt_ = TcpConnection::kNotQueued;
  }
}

const wchar_t* TcpEpoll::getClassTimestamp() const {
  return kNetClassTimestamp;
}

bool TcpEpoll::add(const Handle<TcpConnection>& connection) {
  if (!connection || !isLive(*connection)) return false;
  if (connections_.contains(connection)) return true;
  if (system_.error() != 0 || system_.add(connection->getSocket(), keyOf(connection)) != 0) {
    Log::error(
        L"TcpEpoll cannot watch %s: %s", connection->getPeerName().getBuffer(),
        getErrorString(system_.error() != 0 ? system_.error() : net::lastError()).getBuffer());
    return false;
  }
  connections_.emplace(connection, Entry{connection, connection->getSocket()});
  connection->poller_ = this;
  return true;
}

void TcpEpoll::remove(const Handle<TcpConnection>& connection) {
  const auto listed = connections_.find(connection);
  if (listed == connections_.end()) return;
  // Released once the tables are whole again, since a destructor may come back to the poller.
  Entry removed = std::move(listed->second);
  connections_.erase(listed);
  unwatch(removed);
  unqueue(ready_, connection, &TcpConnection::readyAt_);
  unqueue(changed_, connection, &TcpConnection::changeAt_);
  connection->poller_ = nullptr;
}

void TcpEpoll::onTick(unsigned int /*elapsedMs*/) {
  checkChanged();
  if (connections_.empty()) return;
  if (system_.wait(events_, 0) <= 0) return;
  for (const net::Poller::Event& event : events_) {
    auto* connection = reinterpret_cast<TcpConnection*>(event.key);
    if (event.ready & net::kReadable) connection->receiveMayBlock_ = false;
    if (event.ready & net::kWriteable) connection->sendMayBlock_ = false;
    wake(*connection);
  }
}

void TcpEpoll::takeReady(std::vector<TcpConnection*>& ready) {
  keepsReady_ = true;
  ready.clear();
  ready.swap(ready_);
  std::erase(ready, nullptr);
  for (TcpConnection* connection : ready) connection->readyAt_ = TcpConnection::kNotQueued;
}

void TcpEpoll::wake(TcpConnection& connection) {
  if (!keepsReady_ || connection.poller_ != this) return;
  enqueue(ready_, connection, &TcpConnection::readyAt_);
}

void TcpEpoll::wanted(TcpConnection& connection, unsigned directions) {
  system_.want(connection.getSocket(), directions);
}

void TcpEpoll::recheck(TcpConnection& connection, bool socketGoes) {
  if (socketGoes) {
    // The system must forget the socket before anyone else may have its number.
    const auto listed = connections_.find(&connection);
    if (listed != connections_.end()) unwatch(listed->second);
  }
  enqueue(changed_, connection, &TcpConnection::changeAt_);
}

void TcpEpoll::checkChanged() {
  std::vector<TcpConnection*> changed;
  changed.swap(changed_);
  std::vector<Handle<TcpConnection>> ended;
  for (TcpConnection* connection : changed) {
    if (!connection) continue;
    connection->changeAt_ = TcpConnection::kNotQueued;
    const auto listed = connections_.find(connection);
    if (listed == connections_.end()) continue;
    Entry& entry = listed->second;
    if (isLive(*connection)) {
      // Closed and attached again since the last tick: the new socket is watched instead.
      if (entry.socket == connection->getSocket()) continue;
      unwatch(entry);
      if (system_.add(connection->getSocket(), keyOf(connection)) == 0) {
        entry.socket = connection->getSocket();
        continue;
      }
    }
    ended.push_back(std::move(entry.connection));
    unwatch(entry);
    connections_.erase(listed);
    unqueue(ready_, connection, &TcpConnection::readyAt_);
    connection->poller_ = nullptr;
  }
}

void TcpEpoll::unwatch(Entry& entry) {
  if (entry.socket == net::kInvalidHandle) return;
  system_.remove(std::exchange(entry.socket, net::kInvalidHandle));
}

void TcpEpoll::enqueue(std::vector<TcpConnection*>& queue, TcpConnection& connection,
                       std::size_t TcpConnection::*place) {
  if (connection.*place != TcpConnection::kNotQueued) return;
  connection.*place = queue.size();
  queue.push_back(&connection);
}

void TcpEpoll::unqueue(std::vector<TcpConnection*>& queue, TcpConnection* connection,
                       std::size_t TcpConnection::*place) {
  const std::size_t at = std::exchange(connection->*place, TcpConnection::kNotQueued);
  if (at < queue.size() && queue[at] == connection) queue[at] = nullptr;
}

}  // namespace zek
