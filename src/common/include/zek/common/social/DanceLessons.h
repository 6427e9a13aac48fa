#pragma once

#include <vector>

#include "zek/common/framework/CmdPlatform.h"
#include "zek/net/NetAddress.h"

/// Four numbers that belong together.
struct ZEKCOMMON_API StepzoQuad {
  ZEK_COMMAND_RECORD(StepzoQuad)

  std::uint16_t V0 = 0, V1 = 0, V2 = 0, V3 = 0;
  ZEK_FIELDS(V0, V1, V2, V3)
};

/// What the lobby shows a user who enters.
struct ZEKCOMMON_API StepzoLobbyEntry {
  ZEK_COMMAND_RECORD(StepzoLobbyEntry)

  std::uint16_t Number = 0;
  zek::WideString Text;
  StepzoQuad QuadA, QuadB;
  ZEK_FIELDS(Number, Text, QuadA, QuadB)
};

/// One lesson, and where it is held.
struct ZEKCOMMON_API StepzoLessonInfo {
  ZEK_COMMAND_RECORD(StepzoLessonInfo)

  zek::WideString Text1, Text2, Text3, Text4;
  zek::NetAddress Address;
  ZEK_FIELDS(Text1, Text2, Text3, Text4, Address)
};

/// One user in a lesson.
struct ZEKCOMMON_API StepzoUserInfo {
  ZEK_COMMAND_RECORD(StepzoUserInfo)

  zek::WideString Text1, Text2, Text3;
  ZEK_FIELDS(Text1, Text2, Text3)
};

/// The data that one user has shared.
struct ZEKCOMMON_API StepzoUserData {
  ZEK_COMMAND_RECORD(StepzoUserData)

  zek::WideString Text;
  std::uint16_t Value1 = 0;
  std::uint8_t Value2 = 0;
  std::uint16_t Value3 = 0;
  ZEK_FIELDS(Text, Value1, Value2, Value3)
};

/// Asks to enter the lobby.
class ZEKCOMMON_API CCmdStepzoEnterLobbyRequest : public CCmdPlatform {
 public:
  ZEK_COMMAND(CCmdStepzoEnterLobbyRequest, CCmdPlatform, 0x4000)

  zek::WideString Argument;
  ZEK_FIELDS(Argument)
};

/// Answers the request to enter the lobby.
class ZEKCOMMON_API CCmdStepzoEnterLobbyReply : public CCmdPlatform {
 public:
  ZEK_COMMAND(CCmdStepzoEnterLobbyReply, CCmdPlatform, 0x4001)

  std::uint8_t Result = 0;
  zek::WideString ResultText, Text;
  std::int32_t Values[7] = {};
  StepzoLobbyEntry Entry;
  ZEK_FIELDS(Result, ResultText, Text, wire::partialZeroed(Values), Entry)
};

/// Asks to start a game.
class ZEKCOMMON_API CCmdStepzoStartGameRequest : public CCmdPlatform {
 public:
  ZEK_COMMAND(CCmdStepzoStartGameRequest, CCmdPlatform, 0x4002)

  zek::WideString Argument;
  ZEK_FIELDS(Argument)
};

/// Answers the request to start a game.
class ZEKCOMMON_API CCmdStepzoStartGameReply : public CCmdPlatform {
 public:
  ZEK_COMMAND(CCmdStepzoStartGameReply, CCmdPlatform, 0x4003)

  std::uint8_t Result = 0;
  zek::WideString ResultText;
  ZEK_FIELDS(Result, ResultText)
};

/// Asks to end a game.
class ZEKCOMMON_API CCmdStepzoEndGameRequest : public CCmdPlatform {
 public:
  ZEK_COMMAND(CCmdStepzoEndGameRequest, CCmdPlatform, 0x4004)

  zek::WideString Text;
  std::uint8_t Value1 = 0;
  std::int32_t Value2 = 0, Value3 = 0;
  StepzoQuad QuadA, QuadB;
  ZEK_FIELDS(Text, Value1, Value2, Value3, QuadA, QuadB)
};

/// Answers the request to end a game.
class ZEKCOMMON_API CCmdStepzoEndGameReply : public CCmdPlatform {
 public:
  ZEK_COMMAND(CCmdStepzoEndGameReply, CCmdPlatform, 0x4005)

  std::uint8_t Result = 0;
  zek::WideString ResultText, Text;
  std::int32_t Values[7] = {};
  ZEK_FIELDS(Result, ResultText, Text, wire::partialZeroed(Values))
};

/// Asks for the list of lessons.
class ZEKCOMMON_API CCmdStepzoGetLessonsRequest : public CCmdPlatform {
 public:
  ZEK_COMMAND(CCmdStepzoGetLessonsRequest, CCmdPlatform, 0x4006)

  zek::WideString Argument;
  ZEK_FIELDS(Argument)
};

/// Gives the list of lessons.
class ZEKCOMMON_API CCmdStepzoGetLessonsReply : public CCmdPlatform {
 public:
  ZEK_COMMAND(CCmdStepzoGetLessonsReply, CCmdPlatform, 0x4007)
  ZEK_KEEPS_ITSELF(CCmdStepzoGetLessonsReply)

  std::uint8_t Result = 0;
  zek::WideString ResultText;
  std::vector<StepzoLessonInfo> Lessons;
  ZEK_FIELDS(Result, ResultText, wire::list(Lessons, wire::kAppends))
};

/// Asks to enter a lesson.
class ZEKCOMMON_API CCmdStepzoEnterLessonRequest : public CCmdPlatform {
 public:
  ZEK_COMMAND(CCmdStepzoEnterLessonRequest, CCmdPlatform, 0x4008)

  zek::WideString Text1, Text2, Text3;
  ZEK_FIELDS(Text1, Text2, Text3)
};

/// Answers the request to enter a lesson.
class ZEKCOMMON_API CCmdStepzoEnterLessonReply : public CCmdPlatform {
 public:
  ZEK_COMMAND(CCmdStepzoEnterLessonReply, CCmdPlatform, 0x4009)

  std::uint8_t Result = 0;
  zek::WideString ResultText;
  std::int32_t Value = 0;
  ZEK_FIELDS(Result, ResultText, Value)
};

/// Asks to leave the lesson.
class ZEKCOMMON_API CCmdStepzoLeaveLessonRequest : public CCmdPlatform {
 public:
  ZEK_COMMAND(CCmdStepzoLeaveLessonRequest, CCmdPlatform, 0x400A)
};

/// Answers the request to leave the lesson.
class ZEKCOMMON_API CCmdStepzoLeaveLessonReply : public CCmdPlatform {
 public:
  ZEK_COMMAND(CCmdStepzoLeaveLessonReply, CCmdPlatform, 0x400B)

  std::uint8_t Result = 0;
  zek::WideString ResultText;
  ZEK_FIELDS(Result, ResultText)
};

/// Asks to share a user's data.
class ZEKCOMMON_API CCmdStepzoSubmitDataRequest : public CCmdPlatform {
 public:
  ZEK_COMMAND(CCmdStepzoSubmitDataRequest, CCmdPlatform, 0x400C)

  std::uint16_t Value1 = 0;
  std::uint8_t Value2 = 0;
  std::uint16_t Value3 = 0;
  ZEK_FIELDS(Value1, Value2, Value3)
};

/// Answers the request to share a user's data.
class ZEKCOMMON_API CCmdStepzoSubmitDataReply : public CCmdPlatform {
 public:
  ZEK_COMMAND(CCmdStepzoSubmitDataReply, CCmdPlatform, 0x400D)

  std::uint8_t Result = 0;
  zek::WideString ResultText;
  ZEK_FIELDS(Result, ResultText)
};

/// Asks to send a line of chat.
class ZEKCOMMON_API CCmdStepzoSendChatRequest : public CCmdPlatform {
 public:
  ZEK_COMMAND(CCmdStepzoSendChatRequest, CCmdPlatform, 0x400E)

  zek::WideString ChatText;
  ZEK_FIELDS(ChatText)
};

/// Answers the request to send a line of chat.
class ZEKCOMMON_API CCmdStepzoSendChatReply : public CCmdPlatform {
 public:
  ZEK_COMMAND(CCmdStepzoSendChatReply, CCmdPlatform, 0x400F)

  std::uint8_t Result = 0;
  zek::WideString ResultText;
  ZEK_FIELDS(Result, ResultText)
};

/// Announces the users who have entered the lesson.
class ZEKCOMMON_API CCmdStepzoOnUsersEnterLessonNotify : public CCmdPlatform {
 public:
  ZEK_COMMAND(CCmdStepzoOnUsersEnterLessonNotify, CCmdPlatform, 0x4010)
  ZEK_KEEPS_ITSELF(CCmdStepzoOnUsersEnterLessonNotify)

  std::vector<StepzoUserInfo> Users;
  ZEK_FIELDS(wire::list(Users, wire::kAppends))
};

/// Announces the users who have left the lesson.
class ZEKCOMMON_API CCmdStepzoOnUsersLeaveLessonNotify : public CCmdPlatform {
 public:
  ZEK_COMMAND(CCmdStepzoOnUsersLeaveLessonNotify, CCmdPlatform, 0x4011)
  ZEK_KEEPS_ITSELF(CCmdStepzoOnUsersLeaveLessonNotify)

  std::vector<zek::WideString> Users;
  ZEK_FIELDS(wire::list(Users, wire::kAppends))
};

/// Announces the start of the lesson.
class ZEKCOMMON_API CCmdStepzoOnLessonStartedNotify : public CCmdPlatform {
 public:
  ZEK_COMMAND(CCmdStepzoOnLessonStartedNotify, CCmdPlatform, 0x4013)
  ZEK_KEEPS_ITSELF(CCmdStepzoOnLessonStartedNotify)

  std::vector<StepzoUserInfo> Users;
  ZEK_FIELDS(wire::list(Users, wire::kAppends))
};

/// Announces the end of the lesson.
class ZEKCOMMON_API CCmdStepzoOnLessonEndedNotify : public CCmdPlatform {
 public:
  ZEK_COMMAND(CCmdStepzoOnLessonEndedNotify, CCmdPlatform, 0x4014)
};

/// Passes on the data that a user has shared.
class ZEKCOMMON_API CCmdStepzoOnDataExportedNotify : public CCmdPlatform {
 public:
  ZEK_COMMAND(CCmdStepzoOnDataExportedNotify, CCmdPlatform, 0x4015)

  StepzoUserData Data;
  ZEK_FIELDS(Data)
};

/// Announces that a user has left the room.
class ZEKCOMMON_API CCmdStepzoOnUserLeaveRoomNotify : public CCmdPlatform {
 public:
  ZEK_COMMAND(CCmdStepzoOnUserLeaveRoomNotify, CCmdPlatform, 0x4016)

  zek::WideString User;
  ZEK_FIELDS(User)
};

/// Delivers a line of chat.
class ZEKCOMMON_API CCmdStepzoOnReceiveChatNotify : public CCmdPlatform {
 public:
  ZEK_COMMAND(CCmdStepzoOnReceiveChatNotify, CCmdPlatform, 0x4017)

  zek::WideString Text1, Text2;
  ZEK_FIELDS(Text1, Text2)
};

/// Hands the service a list of lessons. It has no reply.
class ZEKCOMMON_API CCmdStepzoSyncLessonsRequest : public CCmdPlatform {
 public:
  ZEK_COMMAND(CCmdStepzoSyncLessonsRequest, CCmdPlatform, 0x4018)
  ZEK_KEEPS_ITSELF(CCmdStepzoSyncLessonsRequest)

  std::vector<StepzoLessonInfo> Lessons;
  ZEK_FIELDS(wire::list(Lessons, wire::kAppends))
};
