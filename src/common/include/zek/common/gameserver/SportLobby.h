#pragma once

#include <map>

#include "zek/common/gameserver/SportSession.h"

// The sub-commands that ride in a `CCmdSportPack`: what a player does, and what a session
// announces.

/// A player enters the lobby.
struct ZEKCOMMON_API CmdEnterLobbyAction {
  ZEK_DATA_RECORD(CmdEnterLobbyAction)

  zek::WideString Text1, Text2, Text3;
  ZEK_FIELDS(Text1, Text2, Text3)
};

/// A player asks to be matched.
struct ZEKCOMMON_API CmdAutoMatchAction {
  ZEK_DATA_RECORD(CmdAutoMatchAction)

  std::uint16_t Value1 = 0;
  ZEK_FIELDS(Value1)
};

/// A player enters a room.
struct ZEKCOMMON_API CmdEnterRoomAction {
  ZEK_DATA_RECORD(CmdEnterRoomAction)

  zek::WideString Text1;
  ZEK_FIELDS(Text1)
};

/// A player is ready, or no longer.
struct ZEKCOMMON_API CmdSetReadyAction {
  ZEK_DATA_RECORD(CmdSetReadyAction)

  bool Flag1 = false;
  ZEK_FIELDS(Flag1)
};

/// A player prepares a game.
struct ZEKCOMMON_API CmdPrepareGameAction {
  ZEK_DATA_RECORD(CmdPrepareGameAction)

  zek::Uuid Uuid1;
  ZEK_FIELDS(Uuid1)
};

/// A player starts the session.
struct ZEKCOMMON_API CmdStartSessionAction {
  ZEK_DATA_RECORD(CmdStartSessionAction)

  zek::WideString Text1;
  ZEK_FIELDS(Text1)
};

/// A player ends the game, with the scores.
struct ZEKCOMMON_API CmdEndGameAction {
  ZEK_DATA_RECORD(CmdEndGameAction)

  CSportScore Score;
  ZEK_FIELDS(Score)
};

/// A player causes an effect.
struct ZEKCOMMON_API CmdSubmitActEffectDataAction {
  ZEK_DATA_RECORD(CmdSubmitActEffectDataAction)

  CSportActEffectData Effect;
  ZEK_FIELDS(Effect)
};

/// A room was created.
struct ZEKCOMMON_API CmdCreateRoomNotify {
  ZEK_DATA_RECORD(CmdCreateRoomNotify)

  zek::WideString Text1;
  ZEK_FIELDS(Text1)
};

/// A player has entered the room.
struct ZEKCOMMON_API CmdEnterRoomNotify {
  ZEK_DATA_RECORD(CmdEnterRoomNotify)

  zek::WideString Text1, Text2, Text3;
  ZEK_FIELDS(Text1, Text2, Text3)
};

/// The session has started on a server. Peers send the id first.
struct ZEKCOMMON_API CmdSessionStartedNotify {
  ZEK_DATA_RECORD(CmdSessionStartedNotify)

  zek::NetAddress ServerAddress;
  zek::Uuid Uuid1;
  ZEK_FIELDS(Uuid1, ServerAddress)
};

/// The game is over, with these results.
struct ZEKCOMMON_API CmdGameOverNotify {
  ZEK_DATA_RECORD(CmdGameOverNotify)
  CmdGameOverNotify() = default;
  ZEK_KEEPS_ITSELF(CmdGameOverNotify)

  std::map<zek::WideString, std::int32_t> Results;
  ZEK_FIELDS(Results)
};

/// A player has caused an effect.
struct ZEKCOMMON_API CmdActEffectNotify {
  ZEK_DATA_RECORD(CmdActEffectNotify)

  zek::WideString Text1;
  CSportActEffectData Effect;
  ZEK_FIELDS(Text1, Effect)
};

/// Any other notice.
struct ZEKCOMMON_API CmdSportCommonNotify {
  ZEK_DATA_RECORD(CmdSportCommonNotify)

  zek::WideString Text1;
  ZEK_FIELDS(Text1)
};

/// The outcome of an action.
struct ZEKCOMMON_API CmdSportCommonResult {
  ZEK_DATA_RECORD(CmdSportCommonResult)

  std::uint8_t Byte1 = 0;
  zek::WideString Text1;
  ZEK_FIELDS(Byte1, Text1)
};

/// One player that matching can offer. `LocalValue` does not travel. A record cut short fails to
/// read, and a count below 1 empties the pairs, so that a reused record never keeps what the data
/// did not carry.
struct ZEKCOMMON_API MatchPlayerInfo {
  ZEK_DATA_RECORD(MatchPlayerInfo)

  MatchPlayerInfo() = default;
  MatchPlayerInfo(const MatchPlayerInfo&) = default;
  MatchPlayerInfo& operator=(const MatchPlayerInfo&) = default;

  std::int32_t LocalValue = 0;
  float Float1 = 0, Float2 = 0, Float3 = 0;
  zek::WideString Text1, Text2;
  std::map<std::int32_t, std::int32_t> Pairs;
  ZEK_FIELDS(Text1, Text2, Float1, Float2, Float3, Pairs)
};

/// Asks for players that match this one.
struct ZEKCOMMON_API CmdMatchPlayerRequest {
  ZEK_DATA_RECORD(CmdMatchPlayerRequest)

  MatchPlayerInfo Player;
  ZEK_FIELDS(Player)
};

/// Offers the players that match. Reading fails on a list cut short, and a count below 1 empties
/// the map.
struct ZEKCOMMON_API CmdMatchPlayerReply {
  ZEK_DATA_RECORD(CmdMatchPlayerReply)
  CmdMatchPlayerReply() = default;
  ZEK_KEEPS_ITSELF(CmdMatchPlayerReply)

  std::map<zek::WideString, MatchPlayerInfo> Players;
  ZEK_FIELDS(wire::keyedBy(Players, &MatchPlayerInfo::Text1))
};
