#pragma once

#include <vector>

#include "zek/common/framework/CmdPackager.h"
#include "zek/core/Buffer.h"
#include "zek/core/Message.h"
#include "zek/core/SharedPtr.h"
#include "zek/core/Uuid.h"

/// A message that names its source and its targets. Its stream form leaves out the ones that are
/// not set, and reading keeps what it finds there.
class ZEKCOMMON_API NetMessage : public zek::Message {
 public:
  ZEK_MESSAGE(NetMessage, zek::Message)

  zek::Uuid fromAddress;
  std::vector<zek::Uuid> targetAddress;

 protected:
  NetMessage() = default;
};

ZEKCOMMON_API zek::InputStream& operator>>(zek::InputStream& stream, NetMessage& message);
ZEKCOMMON_API zek::OutputStream& operator<<(zek::OutputStream& stream, const NetMessage& message);

/// A command on a network session.
class ZEKCOMMON_API Msg_NetCommand : public NetMessage {
 public:
  ZEK_MESSAGE(Msg_NetCommand, NetMessage)

  /// The stream form of the command's package, which has addresses of its own.
  zek::Buffer data;

 private:
  Msg_NetCommand() = default;
};

/// Both give null on failure.
ZEKCOMMON_API zek::Handle<Msg_NetCommand> convertToNetMessage(const CCmdPackager* package);
ZEKCOMMON_API zek::SharedPtr<CCmdPackager> convertToNetCommand(Msg_NetCommand* message);
