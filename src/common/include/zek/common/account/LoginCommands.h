#pragma once

#include "zek/common/account/AccountData.h"
#include "zek/common/account/AccountGlobalData.h"
#include "zek/common/account/FeatureRecords.h"
#include "zek/common/account/GameShop.h"
#include "zek/common/framework/CmdPlatform.h"

/// The fields that the kinds of login share. Only its subclasses can be made.
class ZEKCOMMON_API CCmdBaseLogin : public CCmdPlatform {
 protected:
  ZEK_COMMAND(CCmdBaseLogin, CCmdPlatform, 0x1002)

  zek::WideString Text1, Text2, Text3, Text4, Text5;
  ZEK_FIELDS(Text1, Text2, Text3, Text4, Text5)
};

/// Logs a guest in.
class ZEKCOMMON_API CCmdGuestLogin : public CCmdBaseLogin {
 public:
  ZEK_COMMAND(CCmdGuestLogin, CCmdBaseLogin, 0x1003)
};

/// Logs in by the machine's hardware address.
class ZEKCOMMON_API CCmdMacLogin : public CCmdBaseLogin {
 public:
  ZEK_COMMAND(CCmdMacLogin, CCmdBaseLogin, 0x1004)
};

/// Logs in by mobile phone.
class ZEKCOMMON_API CCmdMobileLogin : public CCmdBaseLogin {
 public:
  ZEK_COMMAND(CCmdMobileLogin, CCmdBaseLogin, 0x1005)

  zek::WideString Text6, Text7;
  ZEK_FIELDS(Text6, Text7)
};

/// Logs in with an account of another platform.
class ZEKCOMMON_API CCmdThirdAccountLogin : public CCmdBaseLogin {
 public:
  ZEK_COMMAND(CCmdThirdAccountLogin, CCmdBaseLogin, 0x1006)

  zek::WideString Text6;
  std::int32_t Integer1 = 0;
  ZEK_FIELDS(Text6, Integer1)
};

/// Logs in with a messenger account.
class ZEKCOMMON_API CCmdWechatdAccountLogin : public CCmdBaseLogin {
 public:
  ZEK_COMMAND(CCmdWechatdAccountLogin, CCmdBaseLogin, 0x19A0)

  zek::WideString Text6, Text7;
  ZEK_FIELDS(Text6, Text7)
};

/// Asks the platform server to log an account in. Peers send the second text first.
class ZEKCOMMON_API CCmdLogin : public CCmdPlatform {
 public:
  ZEK_COMMAND(CCmdLogin, CCmdPlatform, 0x1013)

  zek::WideString Text1, Text2, Text3, Text4, Text5;
  ZEK_FIELDS(Text2, Text1, Text3, Text4, Text5)
};

/// Accepts a login, with the player's records and the shop.
class ZEKCOMMON_API CCmdLoginSuccess : public CCmdPlatform {
 public:
  ZEK_COMMAND(CCmdLoginSuccess, CCmdPlatform, 0x1014)

  zek::Uuid Identifier;
  AccountGlobalData Global;
  AccountVuzeDariRadData VuzeDariRad;
  AccountData Account;
  FGameShop Shop;
  std::int32_t Integer1 = 0;
  bool Flag1 = false;
  std::int32_t Integer2 = 0;
  ZEK_FIELDS(Identifier, Global, VuzeDariRad, Account, Shop, Integer1, Flag1, Integer2)
};

/// Refuses a login.
class ZEKCOMMON_API CCmdLoginFail : public CCmdPlatform {
 public:
  ZEK_COMMAND(CCmdLoginFail, CCmdPlatform, 0x1015)

  zek::WideString Text1;
  std::int32_t Integer1 = 0, Integer2 = 0;
  ZEK_FIELDS(Text1, Integer1, Integer2)
};

/// Logs out and hands the player's records back. Peers send the game record last.
class ZEKCOMMON_API CCmdLogout : public CCmdPlatform {
 public:
  ZEK_COMMAND(CCmdLogout, CCmdPlatform, 0x1016)

  std::int32_t Integer1 = 0;
  zek::WideString Text1, Text2, Text3;
  AccountData Account;
  AccountGlobalData Global;
  AccountVuzeDariRadData VuzeDariRad;
  ZEK_FIELDS(Integer1, Text1, Text2, Text3, Global, VuzeDariRad, Account)
};

/// Tells a client that the server has logged it out.
class ZEKCOMMON_API CCmdAccountKickOut : public CCmdPlatform {
 public:
  ZEK_COMMAND(CCmdAccountKickOut, CCmdPlatform, 0x1017)
};

/// Asks whether the account is logged in.
class ZEKCOMMON_API CCmdLoginStateRequest : public CCmdPlatform {
 public:
  ZEK_COMMAND(CCmdLoginStateRequest, CCmdPlatform, 0x1045)
};

/// Says whether the account is logged in.
class ZEKCOMMON_API CCmdLoginStateReply : public CCmdPlatform {
 public:
  ZEK_COMMAND(CCmdLoginStateReply, CCmdPlatform, 0x1046)

  std::int32_t Integer1 = 0;
  ZEK_FIELDS(Integer1)
};

/// Begins an HPWD login.
class ZEKCOMMON_API CCmdLoginHPWD : public CCmdPlatform {
 public:
  ZEK_COMMAND(CCmdLoginHPWD, CCmdPlatform, 0x19A1)

  zek::WideString Text1;
  std::uint32_t Integer1 = 0;
  ZEK_FIELDS(Text1, Integer1)
};

/// Checks on an HPWD login.
class ZEKCOMMON_API CCmdLoginCheck : public CCmdPlatform {
 public:
  ZEK_COMMAND(CCmdLoginCheck, CCmdPlatform, 0x19A2)

  zek::WideString Text1;
  std::uint32_t Integer1 = 0;
  ZEK_FIELDS(Text1, Integer1)
};

/// Accepts an HPWD login, with the player's records and the shop.
class ZEKCOMMON_API CCmdHpwdLoginSuccess : public CCmdPlatform {
 public:
  ZEK_COMMAND(CCmdHpwdLoginSuccess, CCmdPlatform, 0x19A3)

  zek::Uuid Identifier;
  AccountGlobalData Global;
  AccountVuzeDariRadData VuzeDariRad;
  AccountData Account;
  FGameShop Shop;
  std::int32_t Integer1 = 0;
  bool Flag1 = false;
  std::int32_t Integer2 = 0;
  zek::WideString Text1, Text2, Text3;
  ZEK_FIELDS(Identifier, Global, VuzeDariRad, Account, Shop, Integer1, Flag1, Integer2, Text1,
             Text2, Text3)
};

/// Cancels an HPWD login.
class ZEKCOMMON_API CCmdHpwdLoginCancel : public CCmdPlatform {
 public:
  ZEK_COMMAND(CCmdHpwdLoginCancel, CCmdPlatform, 0x19A4)

  zek::WideString Text1;
  ZEK_FIELDS(Text1)
};

/// Asks for the OpenNolvia information.
class ZEKCOMMON_API CCmdOpenNolviaInfoRequest : public CCmdPlatform {
 public:
  ZEK_COMMAND(CCmdOpenNolviaInfoRequest, CCmdPlatform, 0x1811)

  zek::WideString Text1;
  ZEK_FIELDS(Text1)
};

/// Gives the OpenNolvia information.
class ZEKCOMMON_API CCmdOpenNolviaInfoResponse : public CCmdPlatform {
 public:
  ZEK_COMMAND(CCmdOpenNolviaInfoResponse, CCmdPlatform, 0x1824)

  std::int32_t Integers[4] = {};
  zek::WideString Text1, Text2;
  ZEK_FIELDS(Integers, Text1, Text2)
};
