#pragma once

#include "zek/common/account/AccountData.h"
#include "zek/common/account/AccountGlobalData.h"
#include "zek/common/account/MatchRecords.h"
#include "zek/common/framework/CmdPlatform.h"

/// Asks a zone for a new game.
class ZEKCOMMON_API CCmdGZ_createGame : public CCmdPlatform {
 public:
  ZEK_COMMAND(CCmdGZ_createGame, CCmdPlatform, 0x111B)

  zek::Uuid GameId;
  zek::WideString Text1;
  std::int32_t Integer1 = 0;
  ZEK_FIELDS(GameId, Text1, Integer1)
};

/// Reports that the game was created. Here peers send the text first.
class ZEKCOMMON_API CCmdGZ_createGameOk : public CCmdPlatform {
 public:
  ZEK_COMMAND(CCmdGZ_createGameOk, CCmdPlatform, 0x111C)

  zek::Uuid GameId;
  zek::WideString Text1;
  ZEK_FIELDS(Text1, GameId)
};

/// Reports that the game was not created. `GameId` does not travel.
class ZEKCOMMON_API CCmdGZ_createGameFail : public CCmdPlatform {
 public:
  ZEK_COMMAND(CCmdGZ_createGameFail, CCmdPlatform, 0x111D)

  zek::Uuid GameId;
  zek::WideString Text1;
  ZEK_FIELDS(Text1)
};

/// Reports that a game has ended.
class ZEKCOMMON_API CCmdGZ_gameOver : public CCmdPlatform {
 public:
  ZEK_COMMAND(CCmdGZ_gameOver, CCmdPlatform, 0x111E)

  zek::Uuid GameId;
  ZEK_FIELDS(GameId)
};

/// Asks a zone to remove a game.
class ZEKCOMMON_API CCmdGZ_destroyGame : public CCmdPlatform {
 public:
  ZEK_COMMAND(CCmdGZ_destroyGame, CCmdPlatform, 0x111F)

  zek::Uuid GameId;
  ZEK_FIELDS(GameId)
};

/// Reports that the game was removed.
class ZEKCOMMON_API CCmdGZ_destroyGameOk : public CCmdPlatform {
 public:
  ZEK_COMMAND(CCmdGZ_destroyGameOk, CCmdPlatform, 0x1120)

  zek::Uuid GameId;
  ZEK_FIELDS(GameId)
};

/// Brings a player into a zone, with the player's records.
class ZEKCOMMON_API CCmdGZ_playerEnter : public CCmdPlatform {
 public:
  ZEK_COMMAND(CCmdGZ_playerEnter, CCmdPlatform, 0x1123)

  AccountData Account;
  AccountGlobalData Global;
  ZEK_FIELDS(Account, Global)
};

/// Lets the player in.
class ZEKCOMMON_API CCmdGZ_playerEnterOk : public CCmdPlatform {
 public:
  ZEK_COMMAND(CCmdGZ_playerEnterOk, CCmdPlatform, 0x1124)

  AccountBS4Data BS4Data;
  ZEK_FIELDS(BS4Data)
};

/// Keeps the player out.
class ZEKCOMMON_API CCmdGZ_playerEnterFail : public CCmdPlatform {
 public:
  ZEK_COMMAND(CCmdGZ_playerEnterFail, CCmdPlatform, 0x1125)
};

/// Takes a player out of a zone.
class ZEKCOMMON_API CCmdGZ_playerExit : public CCmdPlatform {
 public:
  ZEK_COMMAND(CCmdGZ_playerExit, CCmdPlatform, 0x1126)

  zek::WideString Text1;
  ZEK_FIELDS(Text1)
};

/// Lets the player leave, and hands the player's records back.
class ZEKCOMMON_API CCmdGZ_playerExitOk : public CCmdPlatform {
 public:
  ZEK_COMMAND(CCmdGZ_playerExitOk, CCmdPlatform, 0x1127)

  AccountGlobalData Global;
  AccountData Account;
  ZEK_FIELDS(Global, Account)
};

/// Reports that the player could not leave.
class ZEKCOMMON_API CCmdGZ_playerExitFail : public CCmdPlatform {
 public:
  ZEK_COMMAND(CCmdGZ_playerExitFail, CCmdPlatform, 0x1128)
};

/// Reports readiness for a game.
class ZEKCOMMON_API CCmdGZ_gameReady : public CCmdPlatform {
 public:
  ZEK_COMMAND(CCmdGZ_gameReady, CCmdPlatform, 0x1129)

  zek::WideString Text1;
  std::int32_t Integer1 = 0;
  ZEK_FIELDS(Text1, Integer1)
};

/// Accepts the readiness.
class ZEKCOMMON_API CCmdGZ_gameReadyOk : public CCmdPlatform {
 public:
  ZEK_COMMAND(CCmdGZ_gameReadyOk, CCmdPlatform, 0x112A)
};

/// Refuses the readiness.
class ZEKCOMMON_API CCmdGZ_gameReadyFail : public CCmdPlatform {
 public:
  ZEK_COMMAND(CCmdGZ_gameReadyFail, CCmdPlatform, 0x112B)
};

/// Withdraws the readiness.
class ZEKCOMMON_API CCmdGZ_gameUnready : public CCmdPlatform {
 public:
  ZEK_COMMAND(CCmdGZ_gameUnready, CCmdPlatform, 0x112C)

  zek::WideString Text1;
  ZEK_FIELDS(Text1)
};

/// Accepts the withdrawal.
class ZEKCOMMON_API CCmdGZ_gameUnreadyOk : public CCmdPlatform {
 public:
  ZEK_COMMAND(CCmdGZ_gameUnreadyOk, CCmdPlatform, 0x112D)
};

/// Refuses the withdrawal.
class ZEKCOMMON_API CCmdGZ_gameUnreadyFail : public CCmdPlatform {
 public:
  ZEK_COMMAND(CCmdGZ_gameUnreadyFail, CCmdPlatform, 0x112E)
};
