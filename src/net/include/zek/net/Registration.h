#pragma once

#include "zek/net/NetEvents.h"
#include "zek/net/NetMessages.h"

namespace zek {

template <class... Classes>
struct ClassList {};

using NetEventClasses =
    ClassList<Evt_NetTcpAccept, Evt_NetTcpConnectOk, Evt_NetTcpConnectFail, Evt_NetTcpClosed,
              Evt_NetTcpAbort, Evt_NetTcpError, Evt_NetTcpReceive, Evt_NetUdpAccept,
              Evt_NetUdpConnectOk, Evt_NetUdpConnectFail, Evt_NetUdpClosed, Evt_NetUdpAbort,
              Evt_NetUdpError, Evt_NetUdpReceive, Evt_NetXtcpAccept, Evt_NetXtcpConnectOk,
              Evt_NetXtcpConnectFail, Evt_NetXtcpClosed, Evt_NetXtcpAbort, Evt_NetXtcpError,
              Evt_NetXtcpReceive, Evt_NetStart, Evt_NetShutdown, Evt_NetAccept, Evt_NetConnectOk,
              Evt_NetConnectFail, Evt_NetClosed, Evt_NetAbort, Evt_NetError>;

using NetMessageClasses =
    ClassList<NetStart, NetShutdown, NetAccept, NetConnect, NetConnectOk, NetConnectFail, NetClose,
              NetAbort, NetError, NetClosed, NetSend, NetReceive>;

/// Reads the registration flags of the network events and messages. A library that creates them
/// only by name or id calls this from a static initialiser: the loader then loads this library, and
/// has it register its classes, first.
inline int readNetRegistrationFlags() {
  return []<class... Events, class... Messages>(ClassList<Events...>, ClassList<Messages...>) {
    return nothing(Events::g_setUpCreator_..., Messages::g_setUpCreator_...,
                   Messages::g_registerProperty_...);
  }(NetEventClasses(), NetMessageClasses());
}

}  // namespace zek
