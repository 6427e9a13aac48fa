#include "zek/common/framework/NetSession.h"

zek::Handle<CNetSession> CNetSession::createInstance(zek::NetModule* module,
                                                     CCmdAnalyser* analyser) {
  return new CNetSession(module, analyser);
}

CNetSession::CNetSession(zek::NetModule* module, CCmdAnalyser* analyser)
    : NetSession(module), analyser_(analyser) {
  sessionId_.generate();
  zek::EventDispenser& events = getEventDispenser();
  events.addEventHandler(this, &CNetSession::onConnectOk);
  events.addEventHandler(this, &CNetSession::onConnectFail);
  events.addEventHandler(this, &CNetSession::onClosed);
  events.addEventHandler(this, &CNetSession::onError);
  events.addEventHandler(this, &CNetSession::onAbort);
  getMessageDispenser().setMessageHandler(this, &CNetSession::onMsg_NetCommand);
}

bool CNetSession::sendNetCommand(CCmdHead* command) {
  CCmdPackager package;
  return command && command->Write(&package) && sendNetCommand(&package);
}

bool CNetSession::sendNetCommand(CCmdPackager* package) {
  const zek::Handle<Msg_NetCommand> message = convertToNetMessage(package);
  return message && send(message);
}

void CNetSession::onConnectOk(const zek::Evt_NetConnectOk* /*event*/) {}

void CNetSession::onConnectFail(const zek::Evt_NetConnectFail* /*event*/) {
  close();
}

void CNetSession::onClosed(const zek::Evt_NetClosed* /*event*/) {
  close();
}

void CNetSession::onError(const zek::Evt_NetError* /*event*/) {
  close();
}

void CNetSession::onAbort(const zek::Evt_NetAbort* /*event*/) {
  close();
}

void CNetSession::onMsg_NetCommand(Msg_NetCommand* message) {
  const zek::SharedPtr<CCmdPackager> package = convertToNetCommand(message);
  if (!package || !analyser_) return;
  package->SetFromAddress(sessionId_);
  analyser_->Analyse(*package, reinterpret_cast<platform::UserWord>(this), 0);
}
