#pragma once

#include "zek/common/framework/CmdAnalyserSocket.h"
#include "zek/common/framework/CommandSocket.h"

[[gnu::always_inline]] inline bool CCmdAnalyserSocket::AnalyseReceived(CCommandSocket* socket,
                                                                       CCmdPackager& package,
                                                                       bool received) const {
  if (!received) return RefuseUnread(socket);
  const std::uint16_t id = package.GetCmdID();
  if (!socket || id >= zek::wire::kCommandIdCount) return RefuseRoute(socket, id);
  socket->OnCmdRecv(package.GetDataSize());

  // A copy, since the callback may install handlers.
  const CCmdProcessor processor = id < slots_.size() ? slots_[id] : CCmdProcessor();
  if (!processor.handler) {
    return default_.Take(socket, package,
                         L"CCmdAnalyserSocket cannot Analyse NULL command(0x%04x) \t(%s)");
  }
  return processor(socket, &package) ||
         error_.Take(socket, package,
                     L"CCmdAnalyserSocket cannot Analyse ERROR command(0x%04x) \t(%s)");
}
