#pragma once

#include <map>

#include "zek/core/MessagePipe.h"
#include "zek/core/System.h"
#include "zek/net/NetConnection.h"

namespace zek {

/// The transport's side of a network module. It runs on a thread of its own and owns the
/// connections; other threads reach it only through its pipe.
class ZEKNET_API NetSystem : public System {
 public:
  const wchar_t* getClassTimestamp() const override;

  /// Ticks the tasks and serves requests for about 50 ms at most. Without any it rests for 1 ms.
  void onTick(unsigned int elapsedMs) override;

  /// Requests go into its server port, and reports come out of its client port.
  MessagePipe& getMessagePipe() { return messagePipe_; }

  /// Replaces a connection of the same client id, unless that id is null, and closes and stops the
  /// one replaced.
  bool addNetConnection(NetConnection* connection);
  void removeNetConnection(const Uuid& clientId);
  NetConnection* getNetConnection(const Uuid& clientId) const;

  /// The connections stay in the table.
  void closeAllNetConnection();

 protected:
  NetSystem() = default;

 private:
  MessagePipe messagePipe_;
  std::map<Uuid, Handle<NetConnection>> connections_;
};

}  // namespace zek
