#pragma once

#include "zek/core/MessagePort.h"

namespace zek {

/// Two independent ports. Each side drains the port of its own name and pushes into the other.
class MessagePipe {
 public:
  MessagePort& getServerPort() { return serverPort_; }
  const MessagePort& getServerPort() const { return serverPort_; }
  MessagePort& getClientPort() { return clientPort_; }
  const MessagePort& getClientPort() const { return clientPort_; }

 private:
  MessagePort serverPort_;
  MessagePort clientPort_;
};

}  // namespace zek
