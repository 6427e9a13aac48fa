#pragma once

#include "zek/common/account/AccountGlobalData.h"
#include "zek/common/account/FeatureRecords.h"
#include "zek/common/account/GameShop.h"
#include "zek/common/framework/CmdPlatform.h"

// Passwords travel in ordinary text fields, as the peers expect. No field is ever logged.

/// Asks to recover an account's password.
class ZEKCOMMON_API CCmdFindPassword : public CCmdPlatform {
 public:
  ZEK_COMMAND(CCmdFindPassword, CCmdPlatform, 0x1021)

  zek::WideString Text1;
  ZEK_FIELDS(Text1)
};

/// Reports that the password was recovered.
class ZEKCOMMON_API CCmdFindPasswordSuccess : public CCmdPlatform {
 public:
  ZEK_COMMAND(CCmdFindPasswordSuccess, CCmdPlatform, 0x1022)

  zek::WideString Text1, Text2;
  ZEK_FIELDS(Text1, Text2)
};

/// Reports that the password was not recovered.
class ZEKCOMMON_API CCmdFindPasswordFail : public CCmdPlatform {
 public:
  ZEK_COMMAND(CCmdFindPasswordFail, CCmdPlatform, 0x1023)

  zek::WideString Text1;
  std::int32_t Integer1 = 0;
  ZEK_FIELDS(Text1, Integer1)
};

/// Asks to switch to another account.
class ZEKCOMMON_API CCmdSwitchAccount : public CCmdPlatform {
 public:
  ZEK_COMMAND(CCmdSwitchAccount, CCmdPlatform, 0x1024)

  zek::WideString Text1, Text2, Text3, Text4, Text5, Text6, Text7, Text8;
  std::int32_t Integer1 = 0, Integer2 = 0;
  bool Flag1 = false;
  ZEK_FIELDS(Text2, Text3, Integer2, Text1, Text4, Text5, Text6, Flag1, Integer1, Text7, Text8)
};

/// Accepts the switch, with the other account's records and the shop.
class ZEKCOMMON_API CCmdSwitchAccountSuccess : public CCmdPlatform {
 public:
  ZEK_COMMAND(CCmdSwitchAccountSuccess, CCmdPlatform, 0x1025)

  zek::Uuid Identifier;
  AccountGlobalData Global;
  AccountVuzeDariRadData VuzeDariRad;
  FGameShop Shop;
  std::int32_t Integer1 = 0, Integer2 = 0;
  zek::WideString Text1;
  bool Flag1 = false;
  ZEK_FIELDS(Identifier, Integer1, Global, VuzeDariRad, Shop, Integer2, Text1, Flag1)
};

/// Refuses the switch. Peers send the second integer first.
class ZEKCOMMON_API CCmdSwitchAccountFail : public CCmdPlatform {
 public:
  ZEK_COMMAND(CCmdSwitchAccountFail, CCmdPlatform, 0x1026)

  zek::WideString Text1;
  std::int32_t Integer1 = 0, Integer2 = 0;
  ZEK_FIELDS(Text1, Integer2, Integer1)
};

/// Asks to change the password.
class ZEKCOMMON_API CCmdUpdatePassword : public CCmdPlatform {
 public:
  ZEK_COMMAND(CCmdUpdatePassword, CCmdPlatform, 0x102A)

  std::int32_t Integer1 = 0;
  zek::WideString Text1, Text2;
  ZEK_FIELDS(Integer1, Text1, Text2)
};

/// Reports that the password was changed.
class ZEKCOMMON_API CCmdUpdatePasswordSuccess : public CCmdPlatform {
 public:
  ZEK_COMMAND(CCmdUpdatePasswordSuccess, CCmdPlatform, 0x102B)

  std::int32_t Integer1 = 0;
  zek::WideString Text1;
  ZEK_FIELDS(Integer1, Text1)
};

/// Reports that the password was not changed. Here peers send the text first.
class ZEKCOMMON_API CCmdUpdatePasswordFail : public CCmdPlatform {
 public:
  ZEK_COMMAND(CCmdUpdatePasswordFail, CCmdPlatform, 0x102C)

  std::int32_t Integer1 = 0;
  zek::WideString Text1;
  ZEK_FIELDS(Text1, Integer1)
};
