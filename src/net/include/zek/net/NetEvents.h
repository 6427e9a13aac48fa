#pragma once

#include <cstdint>

#include "zek/core/Event.h"
#include "zek/core/Uuid.h"
#include "zek/net/Api.h"
#include "zek/net/NetAddress.h"

/// Declares the event class `X` with its fields.
#define ZEK_NET_EVENT(X, ...)                                        \
  class ZEKNET_API X : public Event {                                \
   public:                                                           \
    ZEK_CLASS(X)                                                     \
    __VA_ARGS__;                                                     \
                                                                     \
   private:                                                          \
    static constexpr const wchar_t* kTimestamp = kNetClassTimestamp; \
                                                                     \
    X() = default;                                                   \
  }

/// What happens on connections. An event lives for one dispatch, on the thread that raises it. Its
/// pointers own nothing, so a handler that keeps an object takes a handle to it. No event has a
/// stream form, and so a clone has only default fields.
namespace zek {

class Message;
class NetModule;
class NetSession;
class NetTcpConnection;
class NetTcpServer;
class NetUdpConnection;
class NetUdpServer;
class NetXtcpConnection;
class NetXtcpServer;

// Each transport raises seven kinds of event on the thread of its network system:
//   Accept       a peer waits, for a handler to take it with the server's `accept`
//   ConnectOk    the connection is up
//   ConnectFail  it never came up
//   Closed       the peer closed it
//   Abort        it broke
//   Error        a packet could not be read or handled
//   Receive      a message arrived

// clang-format off
ZEK_NET_EVENT(Evt_NetTcpAccept, NetTcpServer* server = nullptr);
ZEK_NET_EVENT(Evt_NetTcpConnectOk, NetTcpConnection* connection = nullptr);
ZEK_NET_EVENT(Evt_NetTcpConnectFail, NetTcpConnection* connection = nullptr);
ZEK_NET_EVENT(Evt_NetTcpClosed, NetTcpConnection* connection = nullptr);
ZEK_NET_EVENT(Evt_NetTcpAbort, NetTcpConnection* connection = nullptr);
ZEK_NET_EVENT(Evt_NetTcpError, NetTcpConnection* connection = nullptr);
ZEK_NET_EVENT(Evt_NetTcpReceive, NetTcpConnection* connection = nullptr; Message* msg = nullptr);

ZEK_NET_EVENT(Evt_NetUdpAccept, NetUdpServer* server = nullptr);
ZEK_NET_EVENT(Evt_NetUdpConnectOk, NetUdpConnection* connection = nullptr);
ZEK_NET_EVENT(Evt_NetUdpConnectFail, NetUdpConnection* connection = nullptr);
ZEK_NET_EVENT(Evt_NetUdpClosed, NetUdpConnection* connection = nullptr);
ZEK_NET_EVENT(Evt_NetUdpAbort, NetUdpConnection* connection = nullptr);
ZEK_NET_EVENT(Evt_NetUdpError, NetUdpConnection* connection = nullptr);
ZEK_NET_EVENT(Evt_NetUdpReceive, NetUdpConnection* connection = nullptr; Message* msg = nullptr);

ZEK_NET_EVENT(Evt_NetXtcpAccept, NetXtcpServer* server = nullptr);
ZEK_NET_EVENT(Evt_NetXtcpConnectOk, NetXtcpConnection* connection = nullptr);
ZEK_NET_EVENT(Evt_NetXtcpConnectFail, NetXtcpConnection* connection = nullptr);
ZEK_NET_EVENT(Evt_NetXtcpClosed, NetXtcpConnection* connection = nullptr);
ZEK_NET_EVENT(Evt_NetXtcpAbort, NetXtcpConnection* connection = nullptr);
ZEK_NET_EVENT(Evt_NetXtcpError, NetXtcpConnection* connection = nullptr);
ZEK_NET_EVENT(Evt_NetXtcpReceive, NetXtcpConnection* connection = nullptr; Message* msg = nullptr);

// A module and its sessions raise these on the application's thread, whatever the transport.

/// The module's server listens.
ZEK_NET_EVENT(Evt_NetStart, NetModule* module = nullptr; Uuid socketId; std::uint16_t port = 0);
/// The module's network system has ended.
ZEK_NET_EVENT(Evt_NetShutdown, NetModule* module = nullptr);
/// A peer has connected. It is refused unless a handler accepts it with a new session.
ZEK_NET_EVENT(Evt_NetAccept, NetModule* module = nullptr; NetAddress addr);

ZEK_NET_EVENT(Evt_NetConnectOk, NetSession* session = nullptr);
ZEK_NET_EVENT(Evt_NetConnectFail, NetSession* session = nullptr);
ZEK_NET_EVENT(Evt_NetClosed, NetSession* session = nullptr);
ZEK_NET_EVENT(Evt_NetAbort, NetSession* session = nullptr);
ZEK_NET_EVENT(Evt_NetError, NetSession* session = nullptr);
// clang-format on

}  // namespace zek

#undef ZEK_NET_EVENT
