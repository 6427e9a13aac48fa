#pragma once

#include "zek/common/account/AccountData.h"
#include "zek/common/account/AccountGlobalData.h"
#include "zek/common/account/GameShop.h"
#include "zek/common/framework/CmdPlatform.h"

/// Places an order. Peers send the ninth text after the eleventh.
class ZEKCOMMON_API CCmdOrderRequest : public CCmdPlatform {
 public:
  ZEK_COMMAND(CCmdOrderRequest, CCmdPlatform, 0x102D)

  std::int32_t Value1 = 0, Value2 = 0, Value3 = 0, Value4 = 0;
  zek::WideString Text1, Text2, Text3, Text4, Text5, Text6, Text7, Text8, Text9, Text10, Text11,
      Text12, Text13;
  ZEK_FIELDS(Value1, Value2, Value3, Value4, Text1, Text2, Text3, Text4, Text5, Text6, Text7, Text8,
             Text10, Text11, Text9, Text12, Text13)
};

/// Answers an order. Peers send the ninth text last.
class ZEKCOMMON_API CCmdOrderReturn : public CCmdPlatform {
 public:
  ZEK_COMMAND(CCmdOrderReturn, CCmdPlatform, 0x102E)

  std::int32_t Value1 = 0;
  zek::WideString Text1;
  std::int32_t Value2 = 0, Value3 = 0, Value4 = 0, Value5 = 0;
  zek::WideString Text2, Text3, Text4, Text5, Text6, Text7, Text8, Text9, Text10, Text11, Text12;
  ZEK_FIELDS(Value1, Text1, Value2, Value3, Value4, Value5, Text2, Text3, Text4, Text5, Text6,
             Text7, Text8, Text10, Text11, Text12, Text9)
};

/// Reports a paid bill, with the player's new records and what was bought.
class ZEKCOMMON_API CCmdBillSuccess : public CCmdPlatform {
 public:
  ZEK_COMMAND(CCmdBillSuccess, CCmdPlatform, 0x104B)

  zek::WideString Text1, Text2, Text3, Text4, Text5, Text6, Text7, Text8;
  std::int32_t Value1 = 0;
  AccountGlobalData GlobalData;
  AccountData Account;
  FGameTrade Trade;
  ZEK_FIELDS(Text1, Text2, Text3, Value1, Text4, Text5, Text6, Text7, Text8, GlobalData, Account,
             Trade)
};

/// Reports a bill that failed.
class ZEKCOMMON_API CCmdBillFail : public CCmdPlatform {
 public:
  ZEK_COMMAND(CCmdBillFail, CCmdPlatform, 0x1089)

  std::int32_t Value1 = 0, Value2 = 0;
  zek::WideString Text1, Text2, Text3;
  ZEK_FIELDS(Value1, Value2, Text1, Text2, Text3)
};

/// Redeems an exchange code.
class ZEKCOMMON_API CCmdBillExchangeCodeRequest : public CCmdPlatform {
 public:
  ZEK_COMMAND(CCmdBillExchangeCodeRequest, CCmdPlatform, 0x1090)

  std::int32_t Value1 = 0, Value2 = 0, Value3 = 0;
  zek::WideString Text1, Text2, Text3, Text4, Text5, Text6, Text7;
  ZEK_FIELDS(Text3, Value1, Value2, Text4, Value3, Text1, Text2, Text5, Text6, Text7)
};

/// Answers an exchange code.
class ZEKCOMMON_API CCmdBillExchangeCodeReply : public CCmdPlatform {
 public:
  ZEK_COMMAND(CCmdBillExchangeCodeReply, CCmdPlatform, 0x1091)

  std::int32_t Value1 = 0, Value2 = 0, Value3 = 0;
  zek::WideString Text1, Text2, Text3, Text4, Text5, Text6, Text7, Text8;
  ZEK_FIELDS(Text2, Value1, Value2, Text4, Value3, Text1, Text5, Text6, Text7, Text3, Text8)
};

/// Announces a bill's result.
class ZEKCOMMON_API CCmdBillReusltNotify : public CCmdPlatform {
 public:
  ZEK_COMMAND(CCmdBillReusltNotify, CCmdPlatform, 0x1092)

  zek::WideString Text1, Text2, Text3, Text4, Text5;
  std::int32_t Value1 = 0;
  ZEK_FIELDS(Text1, Text2, Text3, Text4, Text5, Value1)
};

/// Asks for the pay order.
class ZEKCOMMON_API CCmdPayOrderQuery : public CCmdPlatform {
 public:
  ZEK_COMMAND(CCmdPayOrderQuery, CCmdPlatform, 0x181E)
};

/// Gives the pay order.
class ZEKCOMMON_API CCmdPayOrderReply : public CCmdPlatform {
 public:
  ZEK_COMMAND(CCmdPayOrderReply, CCmdPlatform, 0x181F)

  std::int32_t Value1 = 0;
  zek::WideString Text1, Text2, Text3, Text4, Text5;
  ZEK_FIELDS(Value1, Text1, Text2, Text3, Text4, Text5)
};

/// Gives a price.
class ZEKCOMMON_API CCmdPayPrice : public CCmdPlatform {
 public:
  ZEK_COMMAND(CCmdPayPrice, CCmdPlatform, 0x1820)

  std::int32_t Value1 = 0;
  ZEK_FIELDS(Value1)
};

/// Asks for a pay token.
class ZEKCOMMON_API CCmdRequestPaytoKen : public CCmdPlatform {
 public:
  ZEK_COMMAND(CCmdRequestPaytoKen, CCmdPlatform, 0x1826)
};

/// Gives a pay token.
class ZEKCOMMON_API CCmdReplayPaytoKen : public CCmdPlatform {
 public:
  ZEK_COMMAND(CCmdReplayPaytoKen, CCmdPlatform, 0x1827)

  zek::WideString Text1, Text2, Text3, Text4, Text5, Text6, Text7;
  ZEK_FIELDS(Text1, Text2, Text3, Text4, Text5, Text6, Text7)
};
