#pragma once

#include <utility>

#include "platform/Socket.h"

namespace bench {

using SocketPair = std::pair<platform::net::UniqueSocket, platform::net::UniqueSocket>;

/// The two non-blocking ends of a connection on loopback.
SocketPair connectedPair();

/// A client connected to `address`, which blocks. Without a socket a row would wait for its
/// connection for ever, so a socket that cannot be had ends the program, saying why.
platform::net::UniqueSocket connectTo(const platform::net::SocketAddress& address);

/// The next connection that `listener` has, which blocks only if the listener does; or the end of
/// the program, as for `connectTo`.
platform::net::UniqueSocket acceptFrom(platform::net::Handle listener);

/// Lets the program open as many files as the system allows it, where a shell's usual limit is
/// below what the rows with thousands of clients need.
void allowEveryDescriptor();

}  // namespace bench
