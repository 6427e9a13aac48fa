#include "zek/common/gameserver/ZoneRelay.h"

namespace {

bool wrap(const CCmdHead* command, zek::Buffer& relayed) {
  CCmdPackager package;
  return command && command->Write(&package) && CCmdPackager_packageToBuffer(package, relayed);
}

}  // namespace

bool toCCmdGZ_clientToServer(CCmdHead* command, CCmdGZ_clientToServer* relay) {
  return relay && wrap(command, relay->RelayedPackage);
}

bool toCCmdGZ_serverToClient(CCmdHead* command, CCmdGZ_serverToClient* relay) {
  return relay && wrap(command, relay->RelayedPackage);
}
