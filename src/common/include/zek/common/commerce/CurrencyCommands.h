#pragma once

#include "zek/common/account/AccountData.h"
#include "zek/common/account/AccountGlobalData.h"
#include "zek/common/framework/CmdPlatform.h"

/// Asks for the player's currency.
class ZEKCOMMON_API CCmdCurrencyQuery : public CCmdPlatform {
 public:
  ZEK_COMMAND(CCmdCurrencyQuery, CCmdPlatform, 0x102F)

  std::int32_t Value1 = 0;
  ZEK_FIELDS(Value1)
};

/// Gives the player's currency and records.
class ZEKCOMMON_API CCmdCurrencyReply : public CCmdPlatform {
 public:
  ZEK_COMMAND(CCmdCurrencyReply, CCmdPlatform, 0x1030)

  std::int32_t Value1 = 0;
  bool Flag = true;
  zek::WideString Text1;
  AccountGlobalData GlobalData;
  AccountData Account;
  ZEK_FIELDS(Value1, Flag, Text1, GlobalData, Account)
};

/// Adds currency. Peers send the second value first.
class ZEKCOMMON_API CCmdCurrencyAdd : public CCmdPlatform {
 public:
  ZEK_COMMAND(CCmdCurrencyAdd, CCmdPlatform, 0x1044)

  std::int32_t Value1 = 0, Value2 = 0;
  ZEK_FIELDS(Value2, Value1)
};

/// Asks for energy.
class ZEKCOMMON_API CCmdEnergyRequest : public CCmdPlatform {
 public:
  ZEK_COMMAND(CCmdEnergyRequest, CCmdPlatform, 0x1037)

  std::int32_t Value1 = 0, Value2 = 0, Value3 = 0, Value4 = 0;
  ZEK_FIELDS(Value1, Value2, Value3, Value4)
};

/// Answers the request for energy.
class ZEKCOMMON_API CCmdEnergyReply : public CCmdPlatform {
 public:
  ZEK_COMMAND(CCmdEnergyReply, CCmdPlatform, 0x1038)

  std::int32_t Value1 = 0, Value2 = 0, Value3 = 0;
  float Value4 = 0;
  zek::WideString Text1, Text2;
  ZEK_FIELDS(Value1, Value2, Value3, Value4, Text1, Text2)
};

/// Redeems a card.
class ZEKCOMMON_API CCmdXCardRequest : public CCmdPlatform {
 public:
  ZEK_COMMAND(CCmdXCardRequest, CCmdPlatform, 0x1050)

  zek::WideString Text1, Text2, Text3;
  std::int32_t Value1 = 0;
  AccountData Account;
  ZEK_FIELDS(Text1, Text2, Text3, Value1, Account)
};

/// Answers a card with the player's records. Here peers send the game record first.
class ZEKCOMMON_API CCmdXCardReply : public CCmdPlatform {
 public:
  ZEK_COMMAND(CCmdXCardReply, CCmdPlatform, 0x1051)

  zek::WideString Text1, Text2, Text3, Text4, Text5;
  std::int32_t Value1 = 0, Value2 = 0, Value3 = 0;
  AccountGlobalData GlobalData;
  AccountData Account;
  ZEK_FIELDS(Text1, Text2, Text3, Text4, Text5, Value1, Value2, Value3, Account, GlobalData)
};
