#include "zek/net/TcpEpoll.h"

#include <algorithm>
#include <utility>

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
    connection->readyQueued_ = connection->changeQueued_ = false;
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
  unqueue(ready_, connection, &TcpConnection::readyQueued_);
  unqueue(changed_, connection, &TcpConnection::changeQueued_);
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
  for (TcpConnection* connection : ready) connection->readyQueued_ = false;
}

void TcpEpoll::wake(TcpConnection& connection) {
  if (!keepsReady_ || connection.poller_ != this || connection.readyQueued_) return;
  connection.readyQueued_ = true;
  ready_.push_back(&connection);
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
  if (std::exchange(connection.changeQueued_, true)) return;
  changed_.push_back(&connection);
}

void TcpEpoll::checkChanged() {
  std::vector<TcpConnection*> changed;
  changed.swap(changed_);
  std::vector<Handle<TcpConnection>> ended;
  for (TcpConnection* connection : changed) {
    const auto listed = connections_.find(connection);
    if (listed == connections_.end()) continue;
    connection->changeQueued_ = false;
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
    unqueue(ready_, connection, &TcpConnection::readyQueued_);
    connection->poller_ = nullptr;
  }
}

void TcpEpoll::unwatch(Entry& entry) {
  if (entry.socket == net::kInvalidHandle) return;
  system_.remove(std::exchange(entry.socket, net::kInvalidHandle));
}

void TcpEpoll::unqueue(std::vector<TcpConnection*>& queue, TcpConnection* connection,
                       bool TcpConnection::*mark) {
  if (!std::exchange(connection->*mark, false)) return;
  const auto queued = std::find(queue.begin(), queue.end(), connection);
  if (queued != queue.end()) queue.erase(queued);
}

}  // namespace zek
