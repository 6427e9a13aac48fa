#pragma once

#include <cstdint>

#include "zek/core/Buffer.h"
#include "zek/core/Message.h"
#include "zek/core/Uuid.h"
#include "zek/net/Api.h"

/// Declares the message class `X` with its fields. It is registered, but not exported.
#define ZEK_XTCP_MESSAGE(X, ...)                                     \
  class X : public Message {                                         \
   public:                                                           \
    ZEK_MESSAGE(X, Message)                                          \
    __VA_ARGS__;                                                     \
                                                                     \
   private:                                                          \
    static constexpr const wchar_t* kTimestamp = kNetClassTimestamp; \
  }

/// All that the two ends of an Xtcp session say to each other. `myId` is the sender's id for the
/// session, and `ack` the number of the data message that it expects next.
namespace zek {

// clang-format off
/// Opens a session, and answers that.
ZEK_XTCP_MESSAGE(XtcpHello, Uuid myId);

/// Goes on with a session over a new TCP connection, and answers that.
ZEK_XTCP_MESSAGE(XtcpImHere, Uuid myId; std::uint8_t ack = 0);

/// A piece of the stream. One without data only acknowledges, and does not use up its number.
ZEK_XTCP_MESSAGE(XtcpData, std::uint8_t ack = 0; std::uint8_t sequence = 0; Buffer data);

/// Ends a session in order, and answers that.
ZEK_XTCP_MESSAGE(XtcpBye);

/// Answers an `XtcpImHere` for a session that the server no longer has.
ZEK_XTCP_MESSAGE(XtcpAbort);
// clang-format on

}  // namespace zek

#undef ZEK_XTCP_MESSAGE
