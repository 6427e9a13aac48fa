#pragma once

#include <vector>

#include "zek/common/framework/CmdPlatform.h"
#include "zek/common/framework/Letter.h"

/// Carries a message to the server.
class ZEKCOMMON_API CCmdMessageSend : public CCmdPlatform {
 public:
  ZEK_COMMAND(CCmdMessageSend, CCmdPlatform, 0x1039)

  std::int32_t Value = 0;
  zek::WideString Text1, Text2, Text3;
  ZEK_FIELDS(Value, Text1, Text2, Text3)
};

/// Delivers a message.
class ZEKCOMMON_API CCmdMessageRecv : public CCmdPlatform {
 public:
  ZEK_COMMAND(CCmdMessageRecv, CCmdPlatform, 0x103A)

  std::int32_t Value = 0;
  zek::WideString Text1, Text2, Text3;
  ZEK_FIELDS(Value, Text1, Text2, Text3)
};

/// Sends a letter.
class ZEKCOMMON_API CCmdMailSendRequest : public CCmdPlatform {
 public:
  ZEK_COMMAND(CCmdMailSendRequest, CCmdPlatform, 0x1102)

  CLetter Letter;
  ZEK_FIELDS(Letter)
};

/// Answers the sending of a letter.
class ZEKCOMMON_API CCmdMailSendReply : public CCmdPlatform {
 public:
  ZEK_COMMAND(CCmdMailSendReply, CCmdPlatform, 0x1103)

  zek::WideString Text;
  ZEK_FIELDS(Text)
};

/// Asks for the player's letters.
class ZEKCOMMON_API CCmdMailReceiveRequest : public CCmdPlatform {
 public:
  ZEK_COMMAND(CCmdMailReceiveRequest, CCmdPlatform, 0x1104)

  std::int32_t Value = 0;
  zek::WideString Text;
  ZEK_FIELDS(Value, Text)
};

/// Gives the player's letters. Only the count may be missing: letters cut short fail to read, and
/// letters that do not fit fail to write, where a peer would take the list for whole.
class ZEKCOMMON_API CCmdMailReceiveReply : public CCmdPlatform {
 public:
  ZEK_COMMAND(CCmdMailReceiveReply, CCmdPlatform, 0x1105)
  ZEK_KEEPS_ITSELF(CCmdMailReceiveReply)

  zek::WideString Text;
  std::vector<CLetter> Letters;
  ZEK_FIELDS(Text, wire::list(Letters, wire::kCountMayBeMissing))
};
