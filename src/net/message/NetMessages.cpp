#include "zek/net/NetMessages.h"

#include "zek/core/PropertyDefinition.h"

namespace zek {

ZEK_DEFINE_MESSAGE(NetStart, socketId, port)
ZEK_DEFINE_MESSAGE(NetShutdown)
ZEK_DEFINE_MESSAGE(NetAccept, clientId, addr, peerSocketId)
ZEK_DEFINE_MESSAGE(NetConnect, clientId, addr, peerSocketId)
ZEK_DEFINE_MESSAGE(NetConnectOk, clientId, peerSocketId)
ZEK_DEFINE_MESSAGE(NetConnectFail, clientId)
ZEK_DEFINE_MESSAGE(NetClose, clientId)
ZEK_DEFINE_MESSAGE(NetAbort, clientId)
ZEK_DEFINE_MESSAGE(NetError, clientId)
ZEK_DEFINE_MESSAGE(NetClosed, clientId)
ZEK_DEFINE_MESSAGE(NetSend, clientId, msg)
ZEK_DEFINE_MESSAGE(NetReceive, clientId, msg)

}  // namespace zek
