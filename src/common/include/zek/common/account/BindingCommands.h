#pragma once

#include "zek/common/account/AccountGlobalData.h"
#include "zek/common/framework/CmdPlatform.h"

/// Asks to bind a phone number to the account.
class ZEKCOMMON_API CCmdBindPhone : public CCmdPlatform {
 public:
  ZEK_COMMAND(CCmdBindPhone, CCmdPlatform, 0x101E)

  zek::WideString Text1, Text2, Text3, Text4, Text5;
  ZEK_FIELDS(Text1, Text2, Text3, Text4, Text5)
};

/// Reports that the phone was bound.
class ZEKCOMMON_API CCmdBindPhoneSuccess : public CCmdPlatform {
 public:
  ZEK_COMMAND(CCmdBindPhoneSuccess, CCmdPlatform, 0x101F)

  zek::WideString Text1, Text2, Text3;
  bool Flag1 = false;
  AccountGlobalData Global;
  ZEK_FIELDS(Text1, Text2, Text3, Flag1, Global)
};

/// Reports that the phone was not bound.
class ZEKCOMMON_API CCmdBindPhoneFail : public CCmdPlatform {
 public:
  ZEK_COMMAND(CCmdBindPhoneFail, CCmdPlatform, 0x1020)

  zek::WideString Text1;
  std::int32_t Integer1 = 0;
  ZEK_FIELDS(Text1, Integer1)
};

/// Asks which phone is bound.
class ZEKCOMMON_API CCmdQueryPhoneRequest : public CCmdPlatform {
 public:
  ZEK_COMMAND(CCmdQueryPhoneRequest, CCmdPlatform, 0x1057)

  zek::WideString Text1;
  ZEK_FIELDS(Text1)
};

/// Says which phone is bound.
class ZEKCOMMON_API CCmdQueryPhoneReply : public CCmdPlatform {
 public:
  ZEK_COMMAND(CCmdQueryPhoneReply, CCmdPlatform, 0x1058)

  bool Flag1 = false;
  zek::WideString Text1, Text2, Text3, Text4;
  std::int32_t Integer1 = 0, Integer2 = 0, Integer3 = 0, Integer4 = 0;
  zek::WideString Text5;
  std::int32_t Integer5 = 0;
  ZEK_FIELDS(Flag1, Text1, Text2, Text3, Text4, Integer1, Integer2, Integer3, Integer4, Text5,
             Integer5)
};

/// Asks to remove the phone's binding.
class ZEKCOMMON_API CCmdUnBindPhoneRequest : public CCmdPlatform {
 public:
  ZEK_COMMAND(CCmdUnBindPhoneRequest, CCmdPlatform, 0x1106)
};

/// Answers the removal of the phone's binding.
class ZEKCOMMON_API CCmdUnBindPhoneReply : public CCmdPlatform {
 public:
  ZEK_COMMAND(CCmdUnBindPhoneReply, CCmdPlatform, 0x1107)

  zek::WideString Text1;
  ZEK_FIELDS(Text1)
};

/// Asks to bind an account of another platform.
class ZEKCOMMON_API CCmdBindThirdAccountRequest : public CCmdPlatform {
 public:
  ZEK_COMMAND(CCmdBindThirdAccountRequest, CCmdPlatform, 0x1085)

  std::int32_t Integer1 = 0;
  zek::WideString Text1, Text2, Text3, Text4, Text5;
  ZEK_FIELDS(Text1, Text2, Text3, Text4, Integer1, Text5)
};

/// Answers the binding of another account. Peers send the second integer first.
class ZEKCOMMON_API CCmdBindThirdAccountReply : public CCmdPlatform {
 public:
  ZEK_COMMAND(CCmdBindThirdAccountReply, CCmdPlatform, 0x1086)

  zek::WideString Text1, Text2, Text3, Text4, Text5;
  std::int32_t Integer1 = 0, Integer2 = 0;
  bool Flag1 = false;
  AccountGlobalData Global;
  ZEK_FIELDS(Text1, Text2, Text3, Text4, Text5, Integer2, Integer1, Flag1, Global)
};

/// Asks to unbind a user.
class ZEKCOMMON_API CCmdUnBindUserRequest : public CCmdPlatform {
 public:
  ZEK_COMMAND(CCmdUnBindUserRequest, CCmdPlatform, 0x1110)

  zek::WideString Text1;
  ZEK_FIELDS(Text1)
};

/// Answers the unbinding of a user.
class ZEKCOMMON_API CCmdUnBindUserReply : public CCmdPlatform {
 public:
  ZEK_COMMAND(CCmdUnBindUserReply, CCmdPlatform, 0x1111)

  zek::WideString Text1;
  ZEK_FIELDS(Text1)
};
