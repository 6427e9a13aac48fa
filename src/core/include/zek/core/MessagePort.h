#pragma once

#include <mutex>

#include "zek/core/Api.h"
#include "zek/core/Message.h"
#include "zek/core/MessageDispenser.h"
#include "zek/core/Mutex.h"
#include "zek/core/Stream.h"

namespace zek {

/// A queue of messages between threads. It holds their bytes, so the receiver gets new objects.
/// Any thread may push; handlers run on the thread that calls `procMessage`, and may use the port.
class ZEKCORE_API MessagePort {
 public:
  MessagePort();
  MessagePort(const MessagePort&) = delete;
  MessagePort& operator=(const MessagePort&) = delete;
  ~MessagePort();

  /// False, after a report, when the message could not be written.
  bool pushMessage(const Handle<Message>& message);

  /// The next message. Null when there is none, or when it could not be read, which is reported
  /// and costs only that message.
  Handle<Message> popMessage();

  /// Dispatches at least one waiting message, and more until `ms` milliseconds have passed. Gives
  /// their number. A null handle ends the pass, and so does a message that is unreadable, has no
  /// handler or makes it throw: that one is reported and lost.
  int procMessage(unsigned int ms);

  MessageDispenser<void>& getMessageDispenser() { return dispenser_; }
  const MessageDispenser<void>& getMessageDispenser() const { return dispenser_; }

 private:
  class Queue;

  /// `popMessage` for a caller that holds `popLock_`.
  Handle<Message> nextMessage();

  MessageDispenser<void> dispenser_;

  /// The receiver takes `popLock_` first, and `pushLock_` only when `outgoing_` has run dry.
  std::mutex pushLock_;
  Handle<Queue> incoming_;
  Mutex popLock_;
  Handle<Queue> outgoing_;
  /// Reads `outgoing_`, under `popLock_`.
  InputStream reader_;
};

}  // namespace zek
