#pragma once

#include <map>
#include <vector>

#include "zek/common/framework/CmdPlatform.h"
#include "zek/net/NetAddress.h"

/// A player's scores, in order.
struct ZEKCOMMON_API CSportScore {
  ZEK_RECORD(CSportScore)
  CSportScore() = default;
  ZEK_KEEPS_ITSELF(CSportScore)

  int getSize() const;

  /// The sum wraps around.
  int getTotalScore();

  std::vector<std::int32_t> Scores;
  ZEK_FIELDS(Scores)
};

/// One player of a session.
struct ZEKCOMMON_API CSportPlayerData {
  ZEK_COMMAND_RECORD(CSportPlayerData)

  zek::WideString Text1, Text2, Text3;
  std::uint8_t Byte1 = 0x55;
  CSportScore Score;
  ZEK_FIELDS(Text1, Text2, Text3, Byte1, Score)
};

/// The room of a session.
struct ZEKCOMMON_API CSportRoomData {
  ZEK_COMMAND_RECORD(CSportRoomData)

  zek::Uuid Uuid1;
  zek::WideString Text1, Text2;
  ZEK_FIELDS(Uuid1, Text1, Text2)
};

/// Describes a sport game server.
struct ZEKCOMMON_API CSportGameServerInfo {
  ZEK_RECORD(CSportGameServerInfo)

  bool Flag1 = false;
  std::int32_t Integer1 = 0, Integer2 = 0, Integer3 = 0;
  zek::NetAddress ServerAddress;
  zek::WideString Text1;
  std::uint8_t SixBytes[6] = {};
  ZEK_FIELDS(Flag1, Integer1, Integer2, Integer3, ServerAddress, Text1, SixBytes)
};

/// One action effect in a session.
struct ZEKCOMMON_API CSportActEffectData {
  ZEK_DATA_RECORD(CSportActEffectData)

  std::int32_t Integer1 = 0, Integer2 = 0, Integer3 = 0;
  ZEK_FIELDS(Integer1, Integer2, Integer3)
};

/// The base of the commands that carry one lobby sub-command, under a type that the peers agree
/// on. Reading appends to `Data`.
class ZEKCOMMON_API CCmdSportPack : public CCmdPlatform {
 public:
  ZEK_COMMAND_BASE(CCmdSportPack, CCmdPlatform)

  std::int32_t SubCommandType = 0;
  CDataPackager Data;
  ZEK_FIELDS(SubCommandType, Data)
};

/// Carries a sub-command to the session server.
class ZEKCOMMON_API CCmdSportPackRequest : public CCmdSportPack {
 public:
  ZEK_COMMAND(CCmdSportPackRequest, CCmdSportPack, 0x1600)
};

/// Carries a sub-command back, as a reply.
class ZEKCOMMON_API CCmdSportPackReply : public CCmdSportPack {
 public:
  ZEK_COMMAND(CCmdSportPackReply, CCmdSportPack, 0x1601)
};

/// Carries a sub-command as a notice.
class ZEKCOMMON_API CCmdSportPackNotify : public CCmdSportPack {
 public:
  ZEK_COMMAND(CCmdSportPackNotify, CCmdSportPack, 0x1602)
};

/// Asks for the game server's description.
class ZEKCOMMON_API CCmdSport_AskServerInfoRequest : public CCmdPlatform {
 public:
  ZEK_COMMAND(CCmdSport_AskServerInfoRequest, CCmdPlatform, 0x1603)
};

/// Gives the game server's description.
class ZEKCOMMON_API CCmdSport_AskServerInfoReply : public CCmdPlatform {
 public:
  ZEK_COMMAND(CCmdSport_AskServerInfoReply, CCmdPlatform, 0x1604)

  std::uint8_t Byte1 = 0;
  CSportGameServerInfo ServerInfo;
  ZEK_FIELDS(Byte1, ServerInfo)
};

/// Asks to start a session.
class ZEKCOMMON_API CCmdSport_StartSessionRequest : public CCmdPlatform {
 public:
  ZEK_COMMAND(CCmdSport_StartSessionRequest, CCmdPlatform, 0x1605)
  ZEK_KEEPS_ITSELF(CCmdSport_StartSessionRequest)

  CSportRoomData Room;
  /// A count below 1 empties the list too: a command read again holds only the players it got.
  std::vector<CSportPlayerData> Players;
  ZEK_FIELDS(Room, Players)
};

/// Answers the start of a session.
class ZEKCOMMON_API CCmdSport_StartSessionReply : public CCmdPlatform {
 public:
  ZEK_COMMAND(CCmdSport_StartSessionReply, CCmdPlatform, 0x1606)

  std::uint8_t Byte1 = 0;
  zek::Uuid Uuid1, Uuid2;
  ZEK_FIELDS(Byte1, Uuid1, Uuid2)
};

/// Ends a session, with the players' scores.
class ZEKCOMMON_API CCmdSport_GameOverMessage : public CCmdPlatform {
 public:
  ZEK_COMMAND(CCmdSport_GameOverMessage, CCmdPlatform, 0x1607)
  ZEK_KEEPS_ITSELF(CCmdSport_GameOverMessage)

  zek::Uuid Uuid1;
  std::map<zek::WideString, CSportScore> Scores;
  ZEK_FIELDS(Uuid1, Scores)
};

/// Reports that a player was disconnected.
class ZEKCOMMON_API CCmdSport_UserDisconnectNotify : public CCmdPlatform {
 public:
  ZEK_COMMAND(CCmdSport_UserDisconnectNotify, CCmdPlatform, 0x1608)

  zek::WideString Text1;
  ZEK_FIELDS(Text1)
};
