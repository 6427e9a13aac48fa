#include "zek/net/NetSession.h"

namespace zek {

Handle<NetSession> NetSession::createInstance(NetModule* module) {
  return new NetSession(module);
}

const wchar_t* NetSession::getClassTimestamp() const {
  return kNetClassTimestamp;
}

bool NetSession::accept() {
  return netModule_ && netModule_->accept(this);
}

bool NetSession::connect(const NetAddress& address, const Uuid& peerSocketId) {
  return netModule_ && netModule_->connect(this, address, peerSocketId);
}

void NetSession::close() {
  if (netModule_) netModule_->close(this);
}

bool NetSession::send(Message* message) {
  return netModule_ && netModule_->send(this, message);
}

bool NetSession::onMessage(Message* message) {
  if (!message) return false;
  const auto handler = messageDispenser_.findMessageHandler(message->getClassId());
  if (!handler) return false;
  try {
    handler(message);
  } catch (const Exception& error) {
    error.report();
  }
  return true;
}

}  // namespace zek
