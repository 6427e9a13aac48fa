#pragma once

#include <vector>

#include "zek/common/account/AccountData.h"
#include "zek/common/account/AccountGlobalData.h"
#include "zek/common/framework/Letter.h"
#include "zek/common/gameserver/SeasonResults.h"
#include "zek/common/ranking/InterleavedRankings.h"
#include "zek/common/ranking/MatchDetails.h"

// Sub-packets for `CCmdMatchPackRequest` and `CCmdMatchPackReply`: the combat event.

/// Asks to enrol in the event.
struct ZEKCOMMON_API CombatPack_Enroll_Request {
  ZEK_COMMAND_RECORD(CombatPack_Enroll_Request)

  AccountGlobalData Global;
  ZEK_FIELDS(Global)
};

/// Answers the request to enrol in the event.
struct ZEKCOMMON_API CombatPack_Enroll_Reply {
  ZEK_COMMAND_RECORD(CombatPack_Enroll_Reply)

  zek::WideString Text;
  AccountGlobalData Global;
  ZEK_FIELDS(Text, Global)
};

/// Gives the state of the enrolment.
struct ZEKCOMMON_API CombatPack_QueryEnroll_Reply {
  ZEK_COMMAND_RECORD(CombatPack_QueryEnroll_Reply)

  std::int32_t Value = 0;
  ZEK_FIELDS(Value)
};

/// Gives the player's group.
struct ZEKCOMMON_API CombatPack_QueryGroup_Reply {
  ZEK_COMMAND_RECORD(CombatPack_QueryGroup_Reply)

  std::int32_t Value = 0;
  ZEK_FIELDS(Value)
};

/// Asks to choose a group.
struct ZEKCOMMON_API CombatPack_PlayerSelectGroup_Request {
  ZEK_COMMAND_RECORD(CombatPack_PlayerSelectGroup_Request)

  std::int32_t Value = 0;
  ZEK_FIELDS(Value)
};

/// Answers the request to choose a group.
struct ZEKCOMMON_API CombatPack_PlayerSelectGroup_Reply {
  ZEK_COMMAND_RECORD(CombatPack_PlayerSelectGroup_Reply)

  zek::WideString Text;
  ZEK_FIELDS(Text)
};

/// Gives the goods of the ticket shop.
struct ZEKCOMMON_API CombatPack_TicketGoodConfig_Reply {
  ZEK_COMMAND_RECORD(CombatPack_TicketGoodConfig_Reply)
  CombatPack_TicketGoodConfig_Reply() = default;
  ZEK_KEEPS_ITSELF(CombatPack_TicketGoodConfig_Reply)

  zek::WideString Text;
  std::vector<ShopGoodData> Goods[2];
  ZEK_FIELDS(Text, wire::lists(Goods, wire::kOptionalAndAppends))
};

/// Asks to buy a good.
struct ZEKCOMMON_API CombatPack_BuyShopGood_Request {
  ZEK_COMMAND_RECORD(CombatPack_BuyShopGood_Request)

  std::int32_t Value1 = 0, Value2 = 0;
  bool Flag = false;
  zek::WideString Text;
  ShopGoodData Good;
  AccountData Account;
  AccountGlobalData Global;
  ZEK_FIELDS(Value1, Value2, Flag, Text, Good, Account, Global)
};

/// Answers the request to buy a good.
struct ZEKCOMMON_API CombatPack_BuyShopGood_Reply {
  ZEK_COMMAND_RECORD(CombatPack_BuyShopGood_Reply)

  zek::WideString Text;
  ShopGoodData Good;
  AccountCombatData Combat;
  AccountData Account;
  AccountGlobalData Global;
  bool Flag = false;
  std::int32_t Value = 0;
  ZEK_FIELDS(Text, Flag, Good, Combat, Account, Value, Global)
};

/// Gives the player's orders.
struct ZEKCOMMON_API CombatPack_OrderRecord_Reply {
  ZEK_COMMAND_RECORD(CombatPack_OrderRecord_Reply, virtual)
  CombatPack_OrderRecord_Reply() = default;
  ZEK_KEEPS_ITSELF(CombatPack_OrderRecord_Reply)

  zek::WideString Text;
  std::vector<CLetter> Letters;
  ZEK_FIELDS(Text, wire::list(Letters, wire::kCountMayBeMissing))
};

/// Changes the player's diamonds. Peers send the number first.
struct ZEKCOMMON_API CombatPack_Change_Diamond {
  ZEK_COMMAND_RECORD(CombatPack_Change_Diamond)

  AccountGlobalData Global;
  std::int32_t Value = 0;
  ZEK_FIELDS(Value, Global)
};

/// Gives the event's rankings.
struct ZEKCOMMON_API CombatRankData_Pack_Reply {
  ZEK_COMMAND_RECORD(CombatRankData_Pack_Reply)

  zek::WideString Text;
  std::int32_t Values1[2] = {}, Values2[2] = {};
  CombatRankData Lines[2];
  bool Flags[2] = {};
  std::int32_t Values3[2] = {}, Value = 0;
  CombatRankData Table1[6][5], Table2[6][5], Table3[6][3];
  ZEK_FIELDS(Values1, Values2, Text, Lines, Flags, Values3, Value,
             interleavedRankings(Table1, Table2, Table3))
};
