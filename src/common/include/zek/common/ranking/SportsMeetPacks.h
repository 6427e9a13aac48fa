#pragma once

#include <vector>

#include "zek/common/account/AccountData.h"
#include "zek/common/account/AccountGlobalData.h"
#include "zek/common/framework/Letter.h"
#include "zek/common/ranking/InterleavedRankings.h"
#include "zek/common/ranking/MatchDetails.h"

// Sub-packets for `CCmdMatchPackRequest` and `CCmdMatchPackReply`: the sports meet.

/// Asks to enter the sports meet.
struct ZEKCOMMON_API Match4Pack_EnterVarnholt_Request {
  ZEK_COMMAND_RECORD(Match4Pack_EnterVarnholt_Request)

  bool Flag = false;
  zek::WideString Text;
  AccountGlobalData Global;
  AccountData Account;
  ZEK_FIELDS(Text, Account, Flag, Global)
};

/// Answers the request to enter the sports meet.
struct ZEKCOMMON_API Match4Pack_EnterVarnholt_Reply {
  ZEK_COMMAND_RECORD(Match4Pack_EnterVarnholt_Reply)

  bool Flag = false;
  zek::WideString Text1, Text2;
  AccountGlobalData Global;
  AccountData Account;
  AccountMatchData4 MatchData4;
  zek::WideString Text3;
  ZEK_FIELDS(Text1, Text2, Account, MatchData4, Flag, Text3, Global)
};

/// Asks to leave the sports meet.
struct ZEKCOMMON_API Match4Pack_ExitVarnholt_Request {
  ZEK_COMMAND_RECORD(Match4Pack_ExitVarnholt_Request)

  zek::WideString Text;
  AccountMatchData4 MatchData4;
  AccountData Account;
  ZEK_FIELDS(Text, MatchData4, Account)
};

/// Answers the request to leave the sports meet.
struct ZEKCOMMON_API Match4Pack_ExitVarnholt_Reply {
  ZEK_COMMAND_RECORD(Match4Pack_ExitVarnholt_Reply)

  zek::WideString Text1, Text2;
  AccountMatchData4 MatchData4;
  AccountData Account;
  ZEK_FIELDS(Text1, Text2, MatchData4, Account)
};

/// Asks for the player's record of the meet.
struct ZEKCOMMON_API Match4Pack_GetAccuntInfo_Request {
  ZEK_COMMAND_RECORD(Match4Pack_GetAccuntInfo_Request)

  zek::WideString Text;
  ZEK_FIELDS(Text)
};

/// Gives the player's record of the meet.
struct ZEKCOMMON_API Match4Pack_GetAccuntInfo_Reply {
  ZEK_COMMAND_RECORD(Match4Pack_GetAccuntInfo_Reply)

  zek::WideString Text1, Text2;
  AccountMatchData4 MatchData4;
  ZEK_FIELDS(Text1, Text2, MatchData4)
};

/// Asks to find a mate.
struct ZEKCOMMON_API Match4Pack_FindMate_Request {
  ZEK_COMMAND_RECORD(Match4Pack_FindMate_Request)

  AccountMatchData4 MatchData4;
  AccountData Account;
  ZEK_FIELDS(Account, MatchData4)
};

/// Answers the request to find a mate.
struct ZEKCOMMON_API Match4Pack_FindMate_Reply {
  ZEK_COMMAND_RECORD(Match4Pack_FindMate_Reply)

  AccountMatchData4 MatchData4;
  zek::WideString Text1;
  std::int32_t Value = 0;
  zek::WideString Text2;
  ZEK_FIELDS(MatchData4, Text2, Text1, Value)
};

/// Asks to remember the state on entry.
struct ZEKCOMMON_API Match4Pack_RememberStateIn_Request {
  ZEK_COMMAND_RECORD(Match4Pack_RememberStateIn_Request)

  std::int32_t Value = 0;
  ZEK_FIELDS(Value)
};

/// Asks to deduct energy.
struct ZEKCOMMON_API Match4Pack_DeductEnergy_Request {
  ZEK_COMMAND_RECORD(Match4Pack_DeductEnergy_Request)

  std::int32_t Value = 0;
  ZEK_FIELDS(Value)
};

/// Answers the request to deduct energy.
struct ZEKCOMMON_API Match4Pack_DeductEnergy_Reply {
  ZEK_COMMAND_RECORD(Match4Pack_DeductEnergy_Reply)

  zek::WideString Text;
  AccountData Account;
  ZEK_FIELDS(Text, Account)
};

/// Asks to save the player's record.
struct ZEKCOMMON_API Match4Pack_SaveMatchData_Request {
  ZEK_COMMAND_RECORD(Match4Pack_SaveMatchData_Request)

  zek::WideString Text;
  AccountMatchData4 MatchData4;
  AccountGlobalData Global;
  AccountData Account;
  ZEK_FIELDS(Text, MatchData4, Account, Global)
};

/// Answers the request to save the player's record.
struct ZEKCOMMON_API Match4Pack_SaveMatchData_Reply {
  ZEK_COMMAND_RECORD(Match4Pack_SaveMatchData_Reply)

  zek::WideString Text;
  ZEK_FIELDS(Text)
};

/// Gives the player's record after a game.
struct ZEKCOMMON_API Match4Pack_EndGameCalculate_Reply {
  ZEK_COMMAND_RECORD(Match4Pack_EndGameCalculate_Reply)

  zek::WideString Text;
  AccountMatchData4 MatchData4;
  ZEK_FIELDS(Text, MatchData4)
};

/// Says whether it is the weekend.
struct ZEKCOMMON_API Match4Pack_CheckBeWeekend_Reply {
  ZEK_COMMAND_RECORD(Match4Pack_CheckBeWeekend_Reply, virtual)

  zek::WideString Text;
  bool Flag = false;
  std::int32_t Value = 0;
  ZEK_FIELDS(Text, Flag, Value)
};

/// Asks for the past games.
struct ZEKCOMMON_API Match4Pack_CheckHstryRec_Request {
  ZEK_COMMAND_RECORD(Match4Pack_CheckHstryRec_Request)

  zek::WideString Text;
  ZEK_FIELDS(Text)
};

/// Gives the past games.
struct ZEKCOMMON_API Match4Pack_CheckHstryRec_Reply {
  ZEK_COMMAND_RECORD(Match4Pack_CheckHstryRec_Reply)
  Match4Pack_CheckHstryRec_Reply() = default;
  ZEK_KEEPS_ITSELF(Match4Pack_CheckHstryRec_Reply)

  zek::WideString Text1, Text2;
  std::vector<HistoryRecData> History1, History2;
  ZEK_FIELDS(Text1, Text2, wire::list(History2, wire::kOptionalAndAppends),
             wire::list(History1, wire::kOptionalAndAppends))
};

/// Gives the meet's rankings.
struct ZEKCOMMON_API Match4Pack_SportRank_Reply {
  ZEK_COMMAND_RECORD(Match4Pack_SportRank_Reply)

  zek::WideString Text;
  std::int32_t Values1[2] = {}, Values2[2] = {};
  MatchRankData Lines[2];
  bool Flags[2] = {};
  std::int32_t Values3[2] = {}, Value = 0;
  MatchRankData Table1[6][5], Table2[6][5];
  ZEK_FIELDS(Values1, Values2, Text, Lines, Flags, Values3, Value,
             interleavedRankings(Table1, Table2))
};

/// Gives the goods of the ticket shop.
struct ZEKCOMMON_API Match4Pack_TicketGoodConfig_Reply {
  ZEK_COMMAND_RECORD(Match4Pack_TicketGoodConfig_Reply)
  Match4Pack_TicketGoodConfig_Reply() = default;
  ZEK_KEEPS_ITSELF(Match4Pack_TicketGoodConfig_Reply)

  zek::WideString Text;
  std::vector<ShopGoodData> Goods[2];
  ZEK_FIELDS(Text, wire::lists(Goods, wire::kOptionalAndAppends))
};

/// Asks to buy a good.
struct ZEKCOMMON_API Match4Pack_BuyShopGood_Request {
  ZEK_COMMAND_RECORD(Match4Pack_BuyShopGood_Request)

  std::int32_t Value1 = 0, Value2 = 0;
  bool Flag = false;
  zek::WideString Text;
  ShopGoodData Good;
  AccountData Account;
  ZEK_FIELDS(Value1, Value2, Flag, Text, Good, Account)
};

/// Answers the request to buy a good.
struct ZEKCOMMON_API Match4Pack_BuyShopGood_Reply {
  ZEK_COMMAND_RECORD(Match4Pack_BuyShopGood_Reply)

  zek::WideString Text;
  ShopGoodData Good;
  AccountMatchData4 MatchData4;
  AccountData Account;
  bool Flag = false;
  std::int32_t Value = 0;
  ZEK_FIELDS(Text, Flag, Good, MatchData4, Account, Value)
};

/// Gives the player's orders.
struct ZEKCOMMON_API Match4Pack_OrderRecord_Reply {
  ZEK_COMMAND_RECORD(Match4Pack_OrderRecord_Reply, virtual)
  Match4Pack_OrderRecord_Reply() = default;
  ZEK_KEEPS_ITSELF(Match4Pack_OrderRecord_Reply)

  zek::WideString Text;
  std::vector<CLetter> Letters;
  ZEK_FIELDS(Text, wire::list(Letters, wire::kCountMayBeMissing))
};
