#pragma once

#include "zek/common/account/AccountData.h"
#include "zek/common/account/AccountGlobalData.h"
#include "zek/common/account/MatchRecords.h"
#include "zek/common/framework/CmdPlatform.h"

// Reports for the platform server's statistics. None has a reply.

/// Reports any operation.
class ZEKCOMMON_API CCmdAddLog : public CCmdPlatform {
 public:
  ZEK_COMMAND(CCmdAddLog, CCmdPlatform, 0x1054)

  zek::WideString Text1, Text2, Text3, Text4, Text5;
  std::int32_t Integer1 = 0, Integer2 = 0, Integer3 = 0, Integer4 = 0;
  zek::WideString Text6, Text7, Text8, Text9, Text10;
  float Float1 = 0;
  std::int32_t Integer5 = 0, Integer6 = 0, Integer7 = 0, Integer8 = 0, Integer9 = 0;
  ZEK_FIELDS(Text1, Text2, Text3, Integer1, Text4, Text5, Integer2, Integer3, Text6, Text7, Text8,
             Text9, Text10, Integer4, Float1, Integer5, Integer6, Integer7, Integer8, Integer9)
};

/// Reports on the lobby.
class ZEKCOMMON_API CCmdLogLobby : public CCmdPlatform {
 public:
  ZEK_COMMAND(CCmdLogLobby, CCmdPlatform, 0x105C)

  zek::WideString Text1, Text2, Text3, Text4;
  ZEK_FIELDS(Text1, Text2, Text3, Text4)
};

/// Reports a match.
class ZEKCOMMON_API CCmdLogMatch : public CCmdPlatform {
 public:
  ZEK_COMMAND(CCmdLogMatch, CCmdPlatform, 0x105E)

  zek::WideString Text1, Text2, Text3, Text4;
  AccountMatchData3 MatchData;
  ZEK_FIELDS(Text1, Text2, Text3, Text4, MatchData)
};

/// Reports a payment.
class ZEKCOMMON_API CCmdLogPay : public CCmdPlatform {
 public:
  ZEK_COMMAND(CCmdLogPay, CCmdPlatform, 0x1060)

  zek::WideString Text1, Text2, Text3, Text4, Text5;
  std::int32_t Integer1 = 0, Integer2 = 0, Integer3 = 0;
  zek::WideString Text6, Text7;
  bool Flag1 = false;
  ZEK_FIELDS(Text1, Text2, Text3, Text4, Text5, Integer1, Integer2, Integer3, Text6, Text7, Flag1)
};

/// Reports a zero-price purchase.
class ZEKCOMMON_API CCmdLogVuzeDariRad : public CCmdPlatform {
 public:
  ZEK_COMMAND(CCmdLogVuzeDariRad, CCmdPlatform, 0x1061)

  zek::WideString Text1, Text2, Text3, Text4;
  ZEK_FIELDS(Text1, Text2, Text3, Text4)
};

/// Reports the state of an account.
class ZEKCOMMON_API CCmdLogAccount : public CCmdPlatform {
 public:
  ZEK_COMMAND(CCmdLogAccount, CCmdPlatform, 0x1062)

  zek::WideString Text1, Text2, Text3, Text4;
  AccountGlobalData Global;
  AccountData Account;
  ZEK_FIELDS(Text1, Text2, Text3, Text4, Global, Account)
};
