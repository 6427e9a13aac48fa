#pragma once

#include "zek/common/framework/CmdPackWrapper.h"

/// Carries a sub-packet of the world square to the server.
class ZEKCOMMON_API CCmdWorldSquarePackRequest : public CCmdPackWrapper {
 public:
  ZEK_COMMAND(CCmdWorldSquarePackRequest, CCmdPackWrapper, 0x1078)
};

/// Carries a sub-packet of the world square back.
class ZEKCOMMON_API CCmdWorldSquarePackReply : public CCmdPackWrapper {
 public:
  ZEK_COMMAND(CCmdWorldSquarePackReply, CCmdPackWrapper, 0x1079)
};

/// Asks to enter the square.
struct ZEKCOMMON_API WorldSquarePack_Login_Request {
  ZEK_COMMAND_RECORD(WorldSquarePack_Login_Request)
};

/// Answers the request to enter the square.
struct ZEKCOMMON_API WorldSquarePack_Login_Reply {
  ZEK_COMMAND_RECORD(WorldSquarePack_Login_Reply)

  zek::WideString Text;
  ZEK_FIELDS(Text)
};

/// Asks to leave the square.
struct ZEKCOMMON_API WorldSquarePack_Logout_Request {
  ZEK_COMMAND_RECORD(WorldSquarePack_Logout_Request)
};

/// Answers the request to leave the square.
struct ZEKCOMMON_API WorldSquarePack_Logout_Reply {
  ZEK_COMMAND_RECORD(WorldSquarePack_Logout_Reply)

  zek::WideString Text;
  ZEK_FIELDS(Text)
};

/// Data that the square relays, in either direction.
struct ZEKCOMMON_API WorldSquarePack_TransmisData {
  ZEK_COMMAND_RECORD(WorldSquarePack_TransmisData)

  zek::WideString Text;
  ZEK_FIELDS(Text)
};

/// Describes a player in the square.
struct ZEKCOMMON_API WorldSquarePack_PlayerInfo {
  ZEK_COMMAND_RECORD(WorldSquarePack_PlayerInfo)

  zek::WideString Text1, Text2, Text3, Text4, Text5, Text6;
  ZEK_FIELDS(Text1, Text2, Text3, Text4, Text5, Text6)
};
