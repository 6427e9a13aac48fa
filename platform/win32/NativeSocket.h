#pragma once

#include <winsock2.h>
#include <ws2tcpip.h>

#include "platform/Socket.h"

// Known since Windows 10, but not to every toolchain.
#ifndef TCP_KEEPIDLE
#define TCP_KEEPIDLE 3
#define TCP_KEEPINTVL 17
#endif

namespace platform::net {

/// Handles have 32 significant bits on 64-bit Windows too; the invalid one is sign-extended.
inline SOCKET toNative(Handle socket) {
  return static_cast<SOCKET>(static_cast<int>(socket));
}

}  // namespace platform::net
