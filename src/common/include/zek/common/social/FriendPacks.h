#pragma once

#include "zek/common/framework/CmdPackWrapper.h"

/// Carries a sub-packet of the friend system to the server.
class ZEKCOMMON_API CCmdFriendSystemPackRequest : public CCmdPackWrapper {
 public:
  ZEK_COMMAND(CCmdFriendSystemPackRequest, CCmdPackWrapper, 0x107E)
};

/// Carries a sub-packet of the friend system back.
class ZEKCOMMON_API CCmdFriendSystemPackReply : public CCmdPackWrapper {
 public:
  ZEK_COMMAND(CCmdFriendSystemPackReply, CCmdPackWrapper, 0x107F)
};

/// Gives the player's own id.
struct ZEKCOMMON_API FriendSystemPack_SelfIdRespond {
  ZEK_COMMAND_RECORD(FriendSystemPack_SelfIdRespond)

  zek::WideString Text1;
  ZEK_FIELDS(Text1)
};

/// Gives the list of friends, as one text.
struct ZEKCOMMON_API FriendSystemPack_FriendListReply {
  ZEK_COMMAND_RECORD(FriendSystemPack_FriendListReply)

  zek::WideString Text1;
  ZEK_FIELDS(Text1)
};

/// Asks to add a friend.
struct ZEKCOMMON_API FriendSystemPack_FriendAddRequest {
  ZEK_COMMAND_RECORD(FriendSystemPack_FriendAddRequest)

  zek::WideString Text1, Text2, Text3;
  ZEK_FIELDS(Text1, Text2, Text3)
};

/// Asks to add a friend, with the friend's details.
struct ZEKCOMMON_API FriendSystemPack_FriendAddWithInfoRequest {
  ZEK_COMMAND_RECORD(FriendSystemPack_FriendAddWithInfoRequest)

  zek::WideString Text1, Text2, Text3, Text4, Text5, Text6, Text7, Text8, Text9, Text10, Text11,
      Text12, Text13;
  ZEK_FIELDS(Text1, Text2, Text3, Text4, Text5, Text6, Text7, Text8, Text9, Text10, Text11, Text12,
             Text13)
};

/// Asks to delete a friend.
struct ZEKCOMMON_API FriendSystemPack_FriendDeleteRequest {
  ZEK_COMMAND_RECORD(FriendSystemPack_FriendDeleteRequest)

  zek::WideString Text1, Text2;
  ZEK_FIELDS(Text1, Text2)
};

/// Asks for the most friends allowed.
struct ZEKCOMMON_API FriendSystemPack_FriendLimitRequest {
  ZEK_COMMAND_RECORD(FriendSystemPack_FriendLimitRequest)

  zek::WideString Text1;
  ZEK_FIELDS(Text1)
};

/// Gives the most friends allowed.
struct ZEKCOMMON_API FriendSystemPack_FriendLimitRespond {
  ZEK_COMMAND_RECORD(FriendSystemPack_FriendLimitRespond)

  zek::WideString Text1;
  ZEK_FIELDS(Text1)
};

/// Asks for a friend's details.
struct ZEKCOMMON_API FriendSystemPack_FriendInfoRequest {
  ZEK_COMMAND_RECORD(FriendSystemPack_FriendInfoRequest)

  zek::WideString Text1;
  ZEK_FIELDS(Text1)
};

/// Gives a friend's details.
struct ZEKCOMMON_API FriendSystemPack_FriendInfoRespond {
  ZEK_COMMAND_RECORD(FriendSystemPack_FriendInfoRespond)

  zek::WideString Text1, Text2, Text3, Text4;
  ZEK_FIELDS(Text1, Text2, Text3, Text4)
};

/// Asks to post a moment of the player's own.
struct ZEKCOMMON_API FriendSystemPack_SelfMomentMsgRequest {
  ZEK_COMMAND_RECORD(FriendSystemPack_SelfMomentMsgRequest)

  zek::WideString Text1, Text2;
  ZEK_FIELDS(Text1, Text2)
};

/// Asks to send a message.
struct ZEKCOMMON_API FriendSystemPack_SendMsgRequest {
  ZEK_COMMAND_RECORD(FriendSystemPack_SendMsgRequest)

  zek::WideString Text1, Text2;
  ZEK_FIELDS(Text1, Text2)
};

/// Asks for messages.
struct ZEKCOMMON_API FriendSystemPack_FetchMsgRequest {
  ZEK_COMMAND_RECORD(FriendSystemPack_FetchMsgRequest)

  zek::WideString Text1, Text2, Text3, Text4, Text5, Text6;
  ZEK_FIELDS(Text1, Text2, Text3, Text4, Text5, Text6)
};

/// Gives messages.
struct ZEKCOMMON_API FriendSystemPack_FetchMsgRespond {
  ZEK_COMMAND_RECORD(FriendSystemPack_FetchMsgRespond)

  zek::WideString Text1, Text2, Text3, Text4, Text5, Text6, Text7;
  ZEK_FIELDS(Text1, Text2, Text3, Text4, Text5, Text6, Text7)
};

/// Delivers a message unasked.
struct ZEKCOMMON_API FriendSystemPack_MsgPush {
  ZEK_COMMAND_RECORD(FriendSystemPack_MsgPush)

  zek::WideString Text1;
  ZEK_FIELDS(Text1)
};

/// Asks for official messages.
struct ZEKCOMMON_API FriendSystemPack_FetchOfficalMsgRequest {
  ZEK_COMMAND_RECORD(FriendSystemPack_FetchOfficalMsgRequest)

  zek::WideString Text1, Text2, Text3, Text4, Text5, Text6;
  ZEK_FIELDS(Text1, Text2, Text3, Text4, Text5, Text6)
};

/// Gives official messages.
struct ZEKCOMMON_API FriendSystemPack_FetchOfficalMsgRespond {
  ZEK_COMMAND_RECORD(FriendSystemPack_FetchOfficalMsgRespond)

  zek::WideString Text1, Text2, Text3, Text4, Text5, Text6, Text7;
  ZEK_FIELDS(Text1, Text2, Text3, Text4, Text5, Text6, Text7)
};

/// Asks for a friend's basic details.
struct ZEKCOMMON_API FriendSystemPack_BasicFriendInfoRequest {
  ZEK_COMMAND_RECORD(FriendSystemPack_BasicFriendInfoRequest)

  zek::WideString Text1;
  ZEK_FIELDS(Text1)
};

/// Gives a friend's basic details.
struct ZEKCOMMON_API FriendSystemPack_BasicFriendInfoRespond {
  ZEK_COMMAND_RECORD(FriendSystemPack_BasicFriendInfoRespond)

  zek::WideString Text1, Text2, Text3, Text4, Text5, Text6, Text7, Text8, Text9, Text10;
  ZEK_FIELDS(Text1, Text2, Text3, Text4, Text5, Text6, Text7, Text8, Text9, Text10)
};

/// Stores the player's VIP level.
struct ZEKCOMMON_API FriendSystemPack_SetSelfVip {
  ZEK_COMMAND_RECORD(FriendSystemPack_SetSelfVip)

  zek::WideString Text1;
  ZEK_FIELDS(Text1)
};

/// Stores the player's prestige.
struct ZEKCOMMON_API FriendSystemPack_SetSelfPrestige {
  ZEK_COMMAND_RECORD(FriendSystemPack_SetSelfPrestige)

  zek::WideString Text1;
  ZEK_FIELDS(Text1)
};
