#include "zek/net/NetSystem.h"

#include <utility>

#include "Tables.h"

namespace zek {

constexpr unsigned int kIdleTimeMs = 1;

const wchar_t* NetSystem::getClassTimestamp() const {
  return kNetClassTimestamp;
}

void NetSystem::onTick(unsigned int elapsedMs) {
  System::onTick(elapsedMs);
  if (messagePipe_.getServerPort().procMessage(kDrainTimeMs) == 0) sleep(kIdleTimeMs);
}

bool NetSystem::addNetConnection(NetConnection* connection) {
  if (!connection) return false;
  const Uuid clientId = connection->getClientId();
  const auto entry = connections_.find(clientId);
  if (entry == connections_.end()) {
    connections_.emplace(clientId, connection);
    return true;
  }
  if (clientId.isNull()) return false;
  if (entry->second == connection) return true;
  // Nobody else would end the old one, which would go on holding its socket; and it no longer
  // speaks for that id, so whatever it still reports cannot end the new one.
  const Handle<NetConnection> replaced = std::exchange(entry->second, connection);
  replaced->setClientId({});
  replaced->close();
  if (auto* const task = dynamic_cast<Task*>(replaced.get())) task->stop();
  return true;
}

void NetSystem::removeNetConnection(const Uuid& clientId) {
  connections_.extract(clientId);
}

NetConnection* NetSystem::getNetConnection(const Uuid& clientId) const {
  return findIn(connections_, clientId);
}

void NetSystem::closeAllNetConnection() {
  visitEach(connections_, [](NetConnection* connection) {
    connection->close();
    return true;
  });
}

}  // namespace zek
