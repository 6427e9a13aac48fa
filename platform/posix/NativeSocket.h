#pragma once

#include <arpa/inet.h>
#include <netdb.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <sys/socket.h>
#include <unistd.h>

#include "platform/Socket.h"

namespace platform::net {

inline int toNative(Handle socket) {
  return static_cast<int>(socket);
}

}  // namespace platform::net
