#include "zek/common/framework/CommandSocket.h"
#include "zek/common/framework/WireDefinitions.h"
#include "zek/core/Log.h"

namespace zek::wire {
namespace {

bool readsWhole(CCmdHead& command, CCmdPackager* package) {
  return command.Read(package) && package->GetUnreadSize() == 0;
}

}  // namespace

bool refuseUnread(const CCmdHead& command) {
  Log::message(L"指令(0x%04x)解析出错", command.GetID());
  Log::whistle(false);
  return false;
}

bool refuseUnread(const CCmdHead& command, CCommandSocket* socket) {
  const WideString peer = socket ? socket->getPeerName() : WideString();
  Log::message(L"指令(0x%04x)解析出错 (%s)", command.GetID(), peer.getBuffer());
  Log::whistle(false);
  return false;
}

bool process(CCmdHead&& command, CCmdPackager* package, Callback callback, platform::UserWord user1,
             platform::UserWord user2) {
  if (!readsWhole(command, package)) return refuseUnread(command);
  if (callback) callback(&command, user1, user2);
  return true;
}

bool process(CCmdHead&& command, CCommandSocket* socket, CCmdPackager* package,
             SocketCallback callback, platform::UserWord user1, platform::UserWord user2) {
  if (!readsWhole(command, package)) return refuseUnread(command, socket);
  if (callback) callback(socket, &command, user1, user2);
  return true;
}

}  // namespace zek::wire
