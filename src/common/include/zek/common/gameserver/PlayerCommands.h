#pragma once

#include "zek/common/account/AccountData.h"
#include "zek/common/account/AccountGlobalData.h"
#include "zek/common/account/MatchRecords.h"
#include "zek/common/framework/CmdPlatform.h"
#include "zek/common/gameserver/Equipment.h"

/// Asks a game server to join a game.
class ZEKCOMMON_API CCmdGS_joinGame : public CCmdPlatform {
 public:
  ZEK_COMMAND(CCmdGS_joinGame, CCmdPlatform, 0x1135)

  zek::Uuid Uuid1;
  zek::WideString Text1;
  ZEK_FIELDS(Uuid1, Text1)
};

/// Lets the player join.
class ZEKCOMMON_API CCmdGS_joinGameOk : public CCmdPlatform {
 public:
  ZEK_COMMAND(CCmdGS_joinGameOk, CCmdPlatform, 0x1136)
};

/// Keeps the player out.
class ZEKCOMMON_API CCmdGS_joinGameFail : public CCmdPlatform {
 public:
  ZEK_COMMAND(CCmdGS_joinGameFail, CCmdPlatform, 0x1137)

  std::int32_t Integer1 = 0;
  zek::WideString Text1;
  ZEK_FIELDS(Integer1, Text1)
};

/// Asks to leave the game.
class ZEKCOMMON_API CCmdGS_exitGame : public CCmdPlatform {
 public:
  ZEK_COMMAND(CCmdGS_exitGame, CCmdPlatform, 0x1138)

  zek::WideString Text1;
  ZEK_FIELDS(Text1)
};

/// Lets the player leave.
class ZEKCOMMON_API CCmdGS_exitGameOk : public CCmdPlatform {
 public:
  ZEK_COMMAND(CCmdGS_exitGameOk, CCmdPlatform, 0x1139)
};

/// Reports that the player could not leave.
class ZEKCOMMON_API CCmdGS_exitGameFail : public CCmdPlatform {
 public:
  ZEK_COMMAND(CCmdGS_exitGameFail, CCmdPlatform, 0x113A)
};

/// Carries a player's race data.
class ZEKCOMMON_API CCmdGS_PlayerRaceData : public CCmdPlatform {
 public:
  ZEK_COMMAND(CCmdGS_PlayerRaceData, CCmdPlatform, 0x113B)

  zek::WideString Text1;
  std::int32_t Integer1 = 0;
  float Float1 = 0, Float2 = 0;
  ZEK_FIELDS(Text1, Integer1, Float1, Float2)
};

/// Carries a line of chat among the players.
class ZEKCOMMON_API CCmdGS_PlayersChat : public CCmdPlatform {
 public:
  ZEK_COMMAND(CCmdGS_PlayersChat, CCmdPlatform, 0x113E)

  zek::WideString Text1;
  ZEK_FIELDS(Text1)
};

/// Carries a player's equipment.
class ZEKCOMMON_API CCmdGS_PlayerEquipAttribute : public CCmdPlatform {
 public:
  ZEK_COMMAND(CCmdGS_PlayerEquipAttribute, CCmdPlatform, 0x1141)

  zek::WideString Text1;
  EquipAttributeData Equipment;
  ZEK_FIELDS(Text1, Equipment)
};

/// Announces that another player has joined, with that player's records.
class ZEKCOMMON_API CCmdGS_OtherJoin : public CCmdPlatform {
 public:
  ZEK_COMMAND(CCmdGS_OtherJoin, CCmdPlatform, 0x11FA)

  AccountCombatData Combat;
  AccountData Account;
  AccountGlobalData Global;
  ZEK_FIELDS(Combat, Account, Global)
};

/// Announces that a player has entered.
class ZEKCOMMON_API CCmdGS_PlayerEnter : public CCmdPlatform {
 public:
  ZEK_COMMAND(CCmdGS_PlayerEnter, CCmdPlatform, 0x11FB)

  zek::WideString Text1;
  std::int32_t Integer1 = 0, Integer2 = 0, Integer3 = 0;
  zek::WideString Text2;
  ZEK_FIELDS(Text1, Integer1, Integer2, Integer3, Text2)
};

/// Describes one player of the game. Peers send the first integer first.
class ZEKCOMMON_API CCmdGS_GamePlayer : public CCmdPlatform {
 public:
  ZEK_COMMAND(CCmdGS_GamePlayer, CCmdPlatform, 0x11FC)

  zek::WideString Text1;
  std::int32_t Integer1 = 0, Integer2 = 0, Integer3 = 0, Integer4 = 0;
  bool Flag1 = false, Flag2 = false;
  zek::WideString Text2;
  bool Flag3 = false;
  float Float1 = 0;
  std::int32_t Integer5 = 0;
  EquipAttributeData Equipment;
  ZEK_FIELDS(Integer1, Text1, Integer2, Integer3, Integer4, Flag1, Flag2, Text2, Flag3, Float1,
             Integer5, Equipment)
};

/// Carries a player's reward.
class ZEKCOMMON_API CCmdGS_PlayerReward : public CCmdPlatform {
 public:
  ZEK_COMMAND(CCmdGS_PlayerReward, CCmdPlatform, 0x1205)

  zek::WideString Text1;
  std::int32_t Integer1 = 0, Integer2 = 0, Integer3 = 0;
  ZEK_FIELDS(Text1, Integer1, Integer2, Integer3)
};
