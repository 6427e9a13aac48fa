#pragma once

#include "zek/common/account/AccountData.h"
#include "zek/common/account/AccountGlobalData.h"
#include "zek/common/account/MatchRecords.h"
#include "zek/common/framework/CmdPlatform.h"

/// Stores a player's game record.
class ZEKCOMMON_API CCmdSaveAccount : public CCmdPlatform {
 public:
  ZEK_COMMAND(CCmdSaveAccount, CCmdPlatform, 0x1043)

  AccountData Account;
  ZEK_FIELDS(Account)
};

/// Asks for a player's records, to maintain them.
class ZEKCOMMON_API CCmdMaintainRequest : public CCmdPlatform {
 public:
  ZEK_COMMAND(CCmdMaintainRequest, CCmdPlatform, 0x1083)

  std::int32_t Integer1 = 0;
  zek::WideString Text1;
  ZEK_FIELDS(Integer1, Text1)
};

/// Gives a player's records for maintenance. `MatchData4` does not travel.
class ZEKCOMMON_API CCmdMaintainReply : public CCmdPlatform {
 public:
  ZEK_COMMAND(CCmdMaintainReply, CCmdPlatform, 0x1084)

  std::int32_t Integer1 = 0;
  zek::WideString Text1, Text2;
  AccountGlobalData Global;
  AccountData Account;
  AccountMatchData3 MatchData3;
  AccountMatchData4 MatchData4;
  ZEK_FIELDS(Integer1, Text2, Text1, Account, MatchData3, Global)
};

/// Asks for a player's game record.
class ZEKCOMMON_API CCmdFetchAccountRequest : public CCmdPlatform {
 public:
  ZEK_COMMAND(CCmdFetchAccountRequest, CCmdPlatform, 0x1108)

  std::int32_t Integer1 = 0;
  zek::WideString Text1;
  ZEK_FIELDS(Integer1, Text1)
};

/// Gives a player's game record.
class ZEKCOMMON_API CCmdFetchAccountReply : public CCmdPlatform {
 public:
  ZEK_COMMAND(CCmdFetchAccountReply, CCmdPlatform, 0x1109)

  std::int32_t Integer1 = 0;
  AccountData Account;
  zek::WideString Text1, Text2;
  ZEK_FIELDS(Text2, Integer1, Text1, Account)
};
