#pragma once

#include "zek/common/framework/CmdAnalyser.h"
#include "zek/common/framework/CmdHead.h"
#include "zek/common/framework/NetMessage.h"
#include "zek/net/NetSession.h"

/// A network session that carries commands, used on its module's thread. A command's handler gets
/// the session as its first user word, and the session's id as the command's source address. When
/// the connection fails or ends the session closes itself, and can connect again.
class ZEKCOMMON_API CNetSession : public zek::NetSession {
 public:
  /// The analyser must outlive the session.
  static zek::Handle<CNetSession> createInstance(zek::NetModule* module, CCmdAnalyser* analyser);

  /// False when the command cannot be written, or the session is not connected.
  bool sendNetCommand(CCmdHead* command);
  bool sendNetCommand(CCmdPackager* package);

  CCmdAnalyser& getCmdAnalyser() { return *analyser_; }

  /// Unlike the client id, this stays the same from one connection to the next. Hosts declare it
  /// without const.
  const zek::Uuid& getSessionId() { return sessionId_; }

  virtual void onConnectOk(const zek::Evt_NetConnectOk* event);
  virtual void onConnectFail(const zek::Evt_NetConnectFail* event);
  virtual void onClosed(const zek::Evt_NetClosed* event);
  virtual void onError(const zek::Evt_NetError* event);
  virtual void onAbort(const zek::Evt_NetAbort* event);

 protected:
  CNetSession(zek::NetModule* module, CCmdAnalyser* analyser);

 private:
  void onMsg_NetCommand(Msg_NetCommand* message);

  CCmdAnalyser* analyser_;
  zek::Uuid sessionId_;
};
