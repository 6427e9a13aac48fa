#pragma once

#include <utility>

#include "platform/Socket.h"

namespace bench {

using SocketPair = std::pair<platform::net::UniqueSocket, platform::net::UniqueSocket>;

/// The two non-blocking ends of a connection on loopback.
SocketPair connectedPair();

}  // namespace bench
