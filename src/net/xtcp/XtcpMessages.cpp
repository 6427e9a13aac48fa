#include "XtcpMessages.h"

#include "zek/core/PropertyDefinition.h"

namespace zek {

ZEK_DEFINE_MESSAGE(XtcpHello, myId)
ZEK_DEFINE_MESSAGE(XtcpImHere, myId, ack)
ZEK_DEFINE_MESSAGE(XtcpData, ack, sequence, data)
ZEK_DEFINE_MESSAGE(XtcpBye)
ZEK_DEFINE_MESSAGE(XtcpAbort)

}  // namespace zek
