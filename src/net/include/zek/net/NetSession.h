#pragma once

#include "zek/net/NetModule.h"

namespace zek {

/// The application's end of one connection of a network module, used on that module's thread. When
/// the connection has ended, `close` frees the session for another.
class ZEKNET_API NetSession : public virtual Unknown {
 public:
  static Handle<NetSession> createInstance(NetModule* module);

  const wchar_t* getClassTimestamp() const override;

  /// Takes the peer that an `Evt_NetAccept` is announcing, and is then connected at once.
  virtual bool accept();

  /// Starts connecting; `Evt_NetConnectOk` or `Evt_NetConnectFail` follows. Only UDP uses
  /// `peerSocketId`, which may be null.
  virtual bool connect(const NetAddress& address, const Uuid& peerSocketId);

  /// No event follows on this side.
  virtual void close();

  /// Queues a copy of the message; false unless the session is connected.
  virtual bool send(Message* message);

  /// Hands a received message to its handler, and reports what that throws. False without one.
  virtual bool onMessage(Message* message);

  /// Whether the session is free to connect or accept.
  bool isInvalid() const { return clientId_.isNull(); }
  bool isConnected() const { return connected_; }

  NetModule* getNetModule() const { return netModule_; }
  const Uuid& getClientId() const { return clientId_; }
  const NetAddress& getNetAddress() const { return netAddress_; }
  const Uuid& getPeerSocketId() const { return peerSocketId_; }
  EventDispenser& getEventDispenser() { return eventDispenser_; }
  MessageDispenser<void>& getMessageDispenser() { return messageDispenser_; }

 protected:
  explicit NetSession(NetModule* module) : netModule_(module) {}

 private:
  friend class NetModule;

  Handle<NetModule> netModule_;
  Uuid clientId_;
  NetAddress netAddress_;
  Uuid peerSocketId_;
  EventDispenser eventDispenser_;
  MessageDispenser<void> messageDispenser_;
  bool connected_ = false;
};

}  // namespace zek
