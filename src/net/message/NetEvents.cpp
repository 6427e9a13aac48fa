#include "zek/net/NetEvents.h"

namespace zek {

ZEK_DEFINE_CLASS(Evt_NetTcpAccept)
ZEK_DEFINE_CLASS(Evt_NetTcpConnectOk)
ZEK_DEFINE_CLASS(Evt_NetTcpConnectFail)
ZEK_DEFINE_CLASS(Evt_NetTcpClosed)
ZEK_DEFINE_CLASS(Evt_NetTcpAbort)
ZEK_DEFINE_CLASS(Evt_NetTcpError)
ZEK_DEFINE_CLASS(Evt_NetTcpReceive)

ZEK_DEFINE_CLASS(Evt_NetUdpAccept)
ZEK_DEFINE_CLASS(Evt_NetUdpConnectOk)
ZEK_DEFINE_CLASS(Evt_NetUdpConnectFail)
ZEK_DEFINE_CLASS(Evt_NetUdpClosed)
ZEK_DEFINE_CLASS(Evt_NetUdpAbort)
ZEK_DEFINE_CLASS(Evt_NetUdpError)
ZEK_DEFINE_CLASS(Evt_NetUdpReceive)

ZEK_DEFINE_CLASS(Evt_NetXtcpAccept)
ZEK_DEFINE_CLASS(Evt_NetXtcpConnectOk)
ZEK_DEFINE_CLASS(Evt_NetXtcpConnectFail)
ZEK_DEFINE_CLASS(Evt_NetXtcpClosed)
ZEK_DEFINE_CLASS(Evt_NetXtcpAbort)
ZEK_DEFINE_CLASS(Evt_NetXtcpError)
ZEK_DEFINE_CLASS(Evt_NetXtcpReceive)

ZEK_DEFINE_CLASS(Evt_NetStart)
ZEK_DEFINE_CLASS(Evt_NetShutdown)
ZEK_DEFINE_CLASS(Evt_NetAccept)
ZEK_DEFINE_CLASS(Evt_NetConnectOk)
ZEK_DEFINE_CLASS(Evt_NetConnectFail)
ZEK_DEFINE_CLASS(Evt_NetClosed)
ZEK_DEFINE_CLASS(Evt_NetAbort)
ZEK_DEFINE_CLASS(Evt_NetError)

}  // namespace zek
