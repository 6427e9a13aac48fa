#pragma once

#include <map>

#include "zek/core/Thread.h"
#include "zek/net/NetEvents.h"
#include "zek/net/NetMessages.h"
#include "zek/net/NetSystem.h"

namespace zek {

/// The application's side of a transport: a task that runs a network system on another thread, and
/// turns its reports into events and messages for sessions. The module, its sessions and all their
/// handlers belong to the thread that ticks it. Stop it before letting go of it.
class ZEKNET_API NetModule : public System::Task {
 public:
  using SessionVisitor = CallbackHandler<bool, NetSession*>;

  const wchar_t* getClassTimestamp() const override;

  /// Starts the network thread. `Evt_NetStart` tells that it listens, and `Evt_NetShutdown` in its
  /// place that it could not.
  bool init() override;

  /// Closes every session, and waits for the network thread to end.
  void exit() override;

  /// Handles waiting reports for about 50 ms at most, and never waits.
  void onTick(unsigned int elapsedMs) override;

  /// Queues a request for the network system.
  bool pushMessage(const Handle<Message>& message);

  /// Raises `Evt_NetStart`, `Evt_NetShutdown` and `Evt_NetAccept`.
  EventDispenser& getEventDispenser() { return eventDispenser_; }

  /// For the application's own use: the module dispatches nothing through it.
  MessageDispenser<void>& getMessageDispenser() { return messageDispenser_; }

  /// The module knows, and keeps alive, the sessions that are connecting or connected.
  int getNetSessionCount() const { return static_cast<int>(sessions_.size()); }
  NetSession* getNetSession(const Uuid& clientId) const;

  // clang-format off
  /// Visits the sessions until the visitor gives false. It may close them.
  void foreach(const SessionVisitor& visitor);
  void foreach(bool (*visitor)(NetSession*));
  // clang-format on

  /// What the operations of `NetSession` with these names do.
  bool accept(NetSession* session);
  bool connect(NetSession* session, const NetAddress& address, const Uuid& peerSocketId);
  void close(NetSession* session);
  bool send(NetSession* session, Message* message);

 protected:
  explicit NetModule(NetSystem* system);
  ~NetModule() override;

 private:
  bool addNetSession(NetSession* session);
  void removeNetSession(NetSession* session);
  void requestClose(const Uuid& clientId);

  void onNetStart(NetStart* report);
  void onNetShutdown(NetShutdown* report);
  void onNetAccept(NetAccept* report);
  void onNetConnectOk(NetConnectOk* report);
  template <class Report, class End>
  void onNetEnd(Report* report);
  void onNetReceive(NetReceive* report);

  Handle<Thread> thread_;
  Handle<NetSystem> system_;
  MessageDispenser<void> messageDispenser_;
  EventDispenser eventDispenser_;
  std::map<Uuid, Handle<NetSession>> sessions_;

  /// The inbound connection that waits for `accept`, while `Evt_NetAccept` is being raised.
  Handle<NetAccept> offer_;
};

/// A module that will listen on `port`. The kinds are "udp" and "tcp", in any case; every other
/// text gives Xtcp.
ZEKNET_API Handle<NetModule> createNetModule(const WideString& kind, unsigned short port);

}  // namespace zek
