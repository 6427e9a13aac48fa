#pragma once

#include "zek/common/account/AccountData.h"
#include "zek/common/account/MatchRecords.h"

// Sub-packets for `CCmdMatchPackRequest` and `CCmdMatchPackReply`: playing the board game.

/// Asks to enter the board game.
struct ZEKCOMMON_API MatchPack_EnterHearthmoor_Request {
  ZEK_COMMAND_RECORD(MatchPack_EnterHearthmoor_Request)

  bool Flag = false;
  zek::WideString Text;
  AccountData Account;
  ZEK_FIELDS(Text, Account, Flag)
};

/// Answers the request to enter the board game.
struct ZEKCOMMON_API MatchPack_EnterHearthmoor_Reply {
  ZEK_COMMAND_RECORD(MatchPack_EnterHearthmoor_Reply)

  bool Flag = false;
  zek::WideString Text1, Text2;
  AccountData Account;
  AccountMatchData3 MatchData3;
  ZEK_FIELDS(Text1, Text2, Account, MatchData3, Flag)
};

/// Asks to leave the board game.
struct ZEKCOMMON_API MatchPack_ExitHearthmoor_Request {
  ZEK_COMMAND_RECORD(MatchPack_ExitHearthmoor_Request)

  zek::WideString Text;
  AccountMatchData3 MatchData3;
  AccountData Account;
  ZEK_FIELDS(Text, MatchData3, Account)
};

/// Answers the request to leave the board game.
struct ZEKCOMMON_API MatchPack_ExitHearthmoor_Reply {
  ZEK_COMMAND_RECORD(MatchPack_ExitHearthmoor_Reply)

  zek::WideString Text1, Text2;
  AccountMatchData3 MatchData3;
  AccountData Account;
  ZEK_FIELDS(Text1, Text2, MatchData3, Account)
};

/// Asks to roll the dice.
struct ZEKCOMMON_API MatchPack_HearthmoorRandomDice_Request {
  ZEK_COMMAND_RECORD(MatchPack_HearthmoorRandomDice_Request)

  zek::WideString Text;
  ZEK_FIELDS(Text)
};

/// Answers the request to roll the dice.
struct ZEKCOMMON_API MatchPack_HearthmoorRandomDice_Reply {
  ZEK_COMMAND_RECORD(MatchPack_HearthmoorRandomDice_Reply)

  zek::WideString Text1, Text2;
  AccountMatchData3 MatchData3;
  ZEK_FIELDS(Text1, Text2, MatchData3)
};

/// Asks to set the dice.
struct ZEKCOMMON_API MatchPack_HearthmoorSetDice_Request {
  ZEK_COMMAND_RECORD(MatchPack_HearthmoorSetDice_Request)

  zek::WideString Text;
  std::int32_t Value = 0;
  ZEK_FIELDS(Text, Value)
};

/// Answers the request to set the dice.
struct ZEKCOMMON_API MatchPack_HearthmoorSetDice_Reply {
  ZEK_COMMAND_RECORD(MatchPack_HearthmoorSetDice_Reply)

  zek::WideString Text1, Text2;
  AccountMatchData3 MatchData3;
  ZEK_FIELDS(Text1, Text2, MatchData3)
};

/// Asks to take a task.
struct ZEKCOMMON_API MatchPack_HearthmoorTask_Request {
  ZEK_COMMAND_RECORD(MatchPack_HearthmoorTask_Request)

  zek::WideString Text;
  std::int32_t Value = 0;
  ZEK_FIELDS(Text, Value)
};

/// Answers the request to take a task.
struct ZEKCOMMON_API MatchPack_HearthmoorTask_Reply {
  ZEK_COMMAND_RECORD(MatchPack_HearthmoorTask_Reply)

  zek::WideString Text1, Text2;
  AccountMatchData3 MatchData3;
  ZEK_FIELDS(Text1, Text2, MatchData3)
};

/// Asks to play the slot machine.
struct ZEKCOMMON_API MatchPack_HearthmoorTigerMachine_Request {
  ZEK_COMMAND_RECORD(MatchPack_HearthmoorTigerMachine_Request)

  zek::WideString Text;
  ZEK_FIELDS(Text)
};

/// Answers the request to play the slot machine.
struct ZEKCOMMON_API MatchPack_HearthmoorTigerMachine_Reply {
  ZEK_COMMAND_RECORD(MatchPack_HearthmoorTigerMachine_Reply)

  zek::WideString Text1, Text2;
  AccountMatchData3 MatchData3;
  ZEK_FIELDS(Text1, Text2, MatchData3)
};

/// Asks for the count-down.
struct ZEKCOMMON_API MatchPack_HearthmoorCountDownTime_Request {
  ZEK_COMMAND_RECORD(MatchPack_HearthmoorCountDownTime_Request)

  zek::WideString Text;
  ZEK_FIELDS(Text)
};

/// Gives the count-down.
struct ZEKCOMMON_API MatchPack_HearthmoorCountDownTime_Reply {
  ZEK_COMMAND_RECORD(MatchPack_HearthmoorCountDownTime_Reply)

  zek::WideString Text1, Text2;
  AccountMatchData3 MatchData3;
  ZEK_FIELDS(Text1, Text2, MatchData3)
};

/// Reports a changed count-down.
struct ZEKCOMMON_API MatchPack_ModifyCountDownTime_Reply {
  ZEK_COMMAND_RECORD(MatchPack_ModifyCountDownTime_Reply)

  zek::WideString Text1, Text2;
  AccountMatchData3 MatchData3;
  ZEK_FIELDS(Text1, Text2, MatchData3)
};

/// Asks to check a game's result.
struct ZEKCOMMON_API MatchPack_HearthmoorCheckGameResult_Request {
  ZEK_COMMAND_RECORD(MatchPack_HearthmoorCheckGameResult_Request)

  zek::WideString Text;
  std::int32_t Value1 = 0, Value2 = 0;
  char Value3 = 0;
  ZEK_FIELDS(Text, Value2, Value1, Value3)
};

/// Answers the request to check a game's result.
struct ZEKCOMMON_API MatchPack_HearthmoorCheckGameResult_Reply {
  ZEK_COMMAND_RECORD(MatchPack_HearthmoorCheckGameResult_Reply)

  zek::WideString Text1, Text2;
  AccountMatchData3 MatchData3;
  ZEK_FIELDS(Text1, Text2, MatchData3)
};

/// Asks to buy a tool.
struct ZEKCOMMON_API MatchPack_BuyTool_Request {
  ZEK_COMMAND_RECORD(MatchPack_BuyTool_Request)

  std::int32_t Value1 = 0, Value2 = 0;
  AccountMatchData3 MatchData3;
  AccountData Account;
  ZEK_FIELDS(Value1, Value2, Account, MatchData3)
};

/// Answers the request to buy a tool.
struct ZEKCOMMON_API MatchPack_BuyTool_Reply {
  ZEK_COMMAND_RECORD(MatchPack_BuyTool_Reply)

  std::int32_t Value1 = 0, Value2 = 0;
  AccountMatchData3 MatchData3;
  AccountData Account;
  zek::WideString Text;
  ZEK_FIELDS(Value1, MatchData3, Account, Value2, Text)
};

/// Reports the state of the fall-back task.
struct ZEKCOMMON_API MatchPack_UpdateBaodiTaskExecState_Request {
  ZEK_COMMAND_RECORD(MatchPack_UpdateBaodiTaskExecState_Request)

  bool Flag = true;
  ZEK_FIELDS(Flag)
};
