#pragma once

#include <vector>

#include "zek/common/account/AccountData.h"
#include "zek/common/account/AccountGlobalData.h"
#include "zek/common/account/GameShop.h"

/// Asks for the shop's offers.
struct ZEKCOMMON_API CmdShopListRequest {
  ZEK_DATA_RECORD(CmdShopListRequest)

  std::int32_t Value1 = 0;
  ZEK_FIELDS(Value1)
};

/// Gives the shop's offers.
struct ZEKCOMMON_API CmdShopListReply {
  ZEK_DATA_RECORD(CmdShopListReply)

  zek::WideString Text1;
  FGameShop Shop;
  ZEK_FIELDS(Text1, Shop)
};

/// Asks to buy an item.
struct ZEKCOMMON_API CmdBuyItemRequest {
  ZEK_DATA_RECORD(CmdBuyItemRequest)

  std::int32_t Value1 = 0, Value2 = 0;
  ZEK_FIELDS(Value1, Value2)
};

/// Answers the request to buy an item.
struct ZEKCOMMON_API CmdBuyItemReply {
  ZEK_DATA_RECORD(CmdBuyItemReply)

  zek::WideString Text1;
  std::int32_t Value1 = 0, Value2 = 0;
  AccountData Account;
  ZEK_FIELDS(Text1, Value1, Value2, Account)
};

/// Asks to exchange gold.
struct ZEKCOMMON_API CmdExchangeGoldRequest {
  ZEK_DATA_RECORD(CmdExchangeGoldRequest, virtual)

  std::int32_t Value1 = 0, Value2 = -1, Value3 = 0, Value4 = 0;
  AccountData Account;
  ZEK_FIELDS(Value1, Value2, Value3, Value4, Account)
};

/// Answers the request to exchange gold.
struct ZEKCOMMON_API CmdExchangeGoldReply {
  ZEK_DATA_RECORD(CmdExchangeGoldReply, virtual)

  zek::WideString Text1;
  std::int32_t Value1 = 0, Value2 = 0;
  AccountData Account;
  ZEK_FIELDS(Text1, Value1, Value2, Account)
};

/// Asks to update the player's diamonds.
struct ZEKCOMMON_API CmdUpdateDiamondRequest {
  ZEK_DATA_RECORD(CmdUpdateDiamondRequest)

  std::int32_t Value1 = 0, Value2 = 0;
  ZEK_FIELDS(Value1, Value2)
};

/// Answers the request to update the player's diamonds.
struct ZEKCOMMON_API CmdUpdateDiamondReply {
  ZEK_DATA_RECORD(CmdUpdateDiamondReply)

  std::int32_t Value1 = 0, Value2 = 0;
  zek::WideString Text1;
  ZEK_FIELDS(Value1, Value2, Text1)
};

/// Asks to update the player's gold.
struct ZEKCOMMON_API CmdUpdateGoldRequest {
  ZEK_DATA_RECORD(CmdUpdateGoldRequest)

  std::int32_t Value1 = 0;
  ZEK_FIELDS(Value1)
};

/// Answers the request to update the player's gold.
struct ZEKCOMMON_API CmdUpdateGoldReply {
  ZEK_DATA_RECORD(CmdUpdateGoldReply)

  std::int32_t Value1 = 0;
  ZEK_FIELDS(Value1)
};

/// Asks to use an item.
struct ZEKCOMMON_API CmdUseItemRequest {
  ZEK_DATA_RECORD(CmdUseItemRequest)

  std::int32_t Value1 = 0, Value2 = 0;
  AccountData Account;
  AccountGlobalData GlobalData;
  ZEK_FIELDS(Value1, Value2, Account, GlobalData)
};

/// Answers the request to use an item.
struct ZEKCOMMON_API CmdUseItemReply {
  ZEK_DATA_RECORD(CmdUseItemReply)

  zek::WideString Text1;
  std::int32_t Value1 = 0, Value2 = 0;
  AccountData Account;
  AccountGlobalData GlobalData;
  ZEK_FIELDS(Text1, Value1, Value2, Account, GlobalData)
};

/// Asks to use a gift.
struct ZEKCOMMON_API CmdUseGiftRequest {
  ZEK_DATA_RECORD(CmdUseGiftRequest)

  std::int32_t Value1 = 0;
  ZEK_FIELDS(Value1)
};

/// Answers the request to use a gift.
struct ZEKCOMMON_API CmdUseGiftReply {
  ZEK_DATA_RECORD(CmdUseGiftReply)

  zek::WideString Text1;
  AccountData Account;
  ZEK_FIELDS(Text1, Account)
};

/// Asks to cancel a cool-down.
struct ZEKCOMMON_API CmdCancelCDRequest {
  ZEK_DATA_RECORD(CmdCancelCDRequest, virtual)

  std::int32_t Value1 = 0, Value2 = 0, Value3 = 0, Value4 = 0, Value5 = 0;
  AccountData Account;
  ZEK_FIELDS(Value1, Value2, Value5, Value3, Value4, Account)
};

/// Answers the request to cancel a cool-down.
struct ZEKCOMMON_API CmdCancelCDReply {
  ZEK_DATA_RECORD(CmdCancelCDReply, virtual)

  zek::WideString Text1;
  std::int32_t Value1 = 0, Value2 = 0, Value3 = 0, Value4 = 0;
  AccountData Account;
  ZEK_FIELDS(Text1, Value1, Value2, Value3, Value4, Account)
};

/// Asks to unlock a game.
struct ZEKCOMMON_API CmdUnlockGameRequest {
  ZEK_DATA_RECORD(CmdUnlockGameRequest, virtual)

  std::int32_t Value1 = 0, Value2 = 0, Value3 = 0, Value4 = 0;
  AccountData Account;
  ZEK_FIELDS(Value1, Value2, Value3, Value4, Account)
};

/// Answers the request to unlock a game.
struct ZEKCOMMON_API CmdUnlockGameReply {
  ZEK_DATA_RECORD(CmdUnlockGameReply, virtual)

  zek::WideString Text1;
  std::int32_t Value1 = 0, Value2 = 0, Value3 = 0, Value4 = 0;
  AccountData Account;
  ZEK_FIELDS(Text1, Value1, Value2, Value3, Value4, Account)
};

/// One zero-price purchase.
struct ZEKCOMMON_API VuzedariradBuyItem {
  ZEK_DATA_RECORD(VuzedariradBuyItem)

  zek::WideString Text1, Text2, Text3, Text4, Text5, Text6, Text7;
  std::int32_t Value1 = 0;
  ZEK_FIELDS(Text3, Text5, Text2, Text4, Text6, Text7, Value1, Text1)
};

/// Asks for the zero-price purchases.
struct ZEKCOMMON_API CmdVuzedariradBuyListRequest {
  ZEK_DATA_RECORD(CmdVuzedariradBuyListRequest)

  zek::WideString Text1;
  ZEK_FIELDS(Text1)
};

/// Gives the zero-price purchases. The items may end early, but a reply without its text fails to
/// read, where a peer would take it for an empty list.
struct ZEKCOMMON_API CmdVuzedariradBuyListReply {
  ZEK_DATA_RECORD(CmdVuzedariradBuyListReply)
  CmdVuzedariradBuyListReply() = default;
  ZEK_KEEPS_ITSELF(CmdVuzedariradBuyListReply)

  std::vector<VuzedariradBuyItem> Items;
  zek::WideString Text1;
  ZEK_FIELDS(Text1, wire::list(Items, wire::kMayBeCutShort | wire::kKeepsOnZeroCount))
};

/// Asks to spin the big table.
struct ZEKCOMMON_API CmdBigTableRequest {
  ZEK_DATA_RECORD(CmdBigTableRequest)

  std::int32_t Value1 = 0, Value2 = 0;
  AccountData Account;
  zek::WideString Text1;
  ZEK_FIELDS(Value1, Value2, Account, Text1)
};

/// Answers the request to spin the big table.
struct ZEKCOMMON_API CmdBigTableReply {
  ZEK_DATA_RECORD(CmdBigTableReply)

  std::int32_t Value1 = 0, Value2 = 0, Value3 = 0;
  AccountData Account;
  zek::WideString Text1, Text2;
  ZEK_FIELDS(Value1, Value2, Text1, Value3, Account, Text2)
};

/// One prize of the big table.
struct ZEKCOMMON_API FBigTableItem {
  ZEK_RECORD(FBigTableItem)

  /// Whether there is a unit left.
  bool IsHaveSku();

  /// Takes one unit, from the first stock while that lasts.
  void SubtractSku();

  std::int32_t Value1 = 0, Value2 = 0, Value3 = 0, Value4 = 0;
  /// The two stocks. When either is negative, the prize never runs out.
  std::int32_t Value5 = 0, Value6 = 0;
  std::int32_t Value7 = 0;
  zek::WideString Text1, Text2;
  ZEK_FIELDS(Value1, Value2, Value3, Value4, Value5, Value6, Value7, Text1, Text2)
};
