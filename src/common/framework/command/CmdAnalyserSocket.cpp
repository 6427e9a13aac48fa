#include "zek/common/framework/CmdAnalyserSocket.h"

#include "framework/command/AnalyseReceived.h"
#include "zek/common/framework/CommandSocket.h"
#include "zek/core/Log.h"

using zek::Log;
using zek::wire::kCommandIdCount;

CCmdAnalyserSocket::CCmdAnalyserSocket() : CCmdAnalyserSocket(nullptr, 0, 0, nullptr, 0, 0) {}

CCmdAnalyserSocket::CCmdAnalyserSocket(PackageHandler defaultHandler, UserWord defaultUser1,
                                       UserWord defaultUser2, PackageHandler errorHandler,
                                       UserWord errorUser1, UserWord errorUser2)
    : default_{defaultHandler, defaultUser1, defaultUser2},
      error_{errorHandler, errorUser1, errorUser2} {}

void CCmdAnalyserSocket::Install(std::uint16_t id, Handler handler,
                                 zek::wire::SocketCallback callback, UserWord user1,
                                 UserWord user2) {
  if (id >= kCommandIdCount) return;
  if (id >= slots_.size()) slots_.resize(id + 1);
  slots_[id] = {handler, callback, user1, user2};
}

bool CCmdAnalyserSocket::Analyse(CCommandSocket* socket, zek::InputStream& packet) const {
  if (!socket) {
    Log::error(L"CCmdAnalyserSocket error Socket NULL");
    return false;
  }
  CCmdPackager package;
  const bool received = package.Receive(packet);
  return AnalyseReceived(socket, package, received);
}

bool CCmdAnalyserSocket::RefuseUnread(CCommandSocket* socket) {
  Log::error(L"Error:CmdPackager analyze error! (%s)", socket->getPeerName().getBuffer());
  return false;
}

bool CCmdAnalyserSocket::Analyse(CCommandSocket* socket, CCmdPackager& package) const {
  return AnalyseReceived(socket, package, true);
}

bool CCmdAnalyserSocket::RefuseRoute(CCommandSocket* socket, std::uint16_t id) {
  if (!socket) {
    Log::error(L"CCmdAnalyserSocket cannot Analyse CMD(0x%04x), Socket NULL", id);
  } else {
    Log::error(L"CCmdAnalyserSocket cannot Analyse OverFlow CMD(0x%04x) \t(%s)", id,
               socket->getPeerName().getBuffer());
  }
  return false;
}

bool CCmdAnalyserSocket::Fallback::Take(CCommandSocket* socket, CCmdPackager& package,
                                        const wchar_t* complaint) const {
  if (!handler) {
    Log::error(complaint, package.GetCmdID(), socket->getPeerName().getBuffer());
    return false;
  }
  handler(socket, &package, user1, user2);
  return true;
}
