#pragma once

#include <cstdint>

#include "zek/core/Message.h"
#include "zek/core/Uuid.h"
#include "zek/net/Api.h"
#include "zek/net/NetAddress.h"

/// Declares the message class `X` with its fields. Moving a message copies it.
#define ZEK_NET_MESSAGE(X, ...)                                      \
  class ZEKNET_API X : public Message {                              \
   public:                                                           \
    ZEK_MESSAGE(X, Message)                                          \
    X(const X&) = default;                                           \
    X& operator=(const X&) = default;                                \
    __VA_ARGS__;                                                     \
                                                                     \
   private:                                                          \
    static constexpr const wchar_t* kTimestamp = kNetClassTimestamp; \
                                                                     \
    X() = default;                                                   \
  }

/// All that a network module and its network system say to each other: the module's requests and
/// the system's reports. Both know a connection by its client id.
namespace zek {

// clang-format off
/// Report: the server listens on `port`. Only a UDP server has a `socketId`.
ZEK_NET_MESSAGE(NetStart, Uuid socketId; std::uint16_t port = 0);

/// Report: the system has closed its connections and its server.
ZEK_NET_MESSAGE(NetShutdown);

/// Report: a peer at `addr` has connected, and has been given a new client id.
ZEK_NET_MESSAGE(NetAccept, Uuid clientId; NetAddress addr; Uuid peerSocketId);

/// Request: connect to `addr`. Only UDP uses `peerSocketId`, to name the socket it wants.
ZEK_NET_MESSAGE(NetConnect, Uuid clientId; NetAddress addr; Uuid peerSocketId);

/// Report: a `NetConnect` has succeeded.
ZEK_NET_MESSAGE(NetConnectOk, Uuid clientId; Uuid peerSocketId);

/// Report: a `NetConnect` has failed.
ZEK_NET_MESSAGE(NetConnectFail, Uuid clientId);

/// Request: close the connection. No report follows.
ZEK_NET_MESSAGE(NetClose, Uuid clientId);

/// Report: the connection broke.
ZEK_NET_MESSAGE(NetAbort, Uuid clientId);

/// Report: the connection has ended over a packet that could not be read or handled.
ZEK_NET_MESSAGE(NetError, Uuid clientId);

/// Report: the peer closed the connection.
ZEK_NET_MESSAGE(NetClosed, Uuid clientId);

/// Request: send `msg`, which is dropped unless the connection is up.
ZEK_NET_MESSAGE(NetSend, Uuid clientId; Handle<Message> msg);

/// Report: `msg` has arrived.
ZEK_NET_MESSAGE(NetReceive, Uuid clientId; Handle<Message> msg);
// clang-format on

}  // namespace zek

#undef ZEK_NET_MESSAGE
