#include "zek/net/NetSystem.h"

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
  const Uuid& clientId = connection->getClientId();
  if (clientId.isNull() && connections_.contains(clientId)) return false;
  connections_[clientId] = connection;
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
