#include "zek/common/gameserver/ZoneRelay.h"

#include "framework/packager/PackageStock.h"

namespace {

bool wrap(const CCmdHead* command, zek::Buffer& relayed) {
  const zek::wire::PackageLoan package;
  return command && command->Write(&*package) && CCmdPackager_packageToBuffer(*package, relayed);
}

}  // namespace

bool toCCmdGZ_clientToServer(CCmdHead* command, CCmdGZ_clientToServer* relay) {
  return relay && wrap(command, relay->RelayedPackage);
}

bool toCCmdGZ_serverToClient(CCmdHead* command, CCmdGZ_serverToClient* relay) {
  return relay && wrap(command, relay->RelayedPackage);
}
