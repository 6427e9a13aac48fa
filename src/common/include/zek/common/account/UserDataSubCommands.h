#pragma once

#include "zek/common/account/AccountData.h"
#include "zek/common/account/AccountGlobalData.h"

// The lobby's sub-commands. Each rides in a data command, under a type that the peers agree on.

/// Gives a player's records.
struct ZEKCOMMON_API CmdGetUserDataReply {
  ZEK_DATA_RECORD(CmdGetUserDataReply)

  zek::WideString Text;
  AccountData Account;
  AccountGlobalData Global;
  ZEK_FIELDS(Text, Account, Global)
};

/// Asks for a player's game record.
struct ZEKCOMMON_API CmdGetK4UserDataRequest {
  ZEK_DATA_RECORD(CmdGetK4UserDataRequest, virtual)

  std::int32_t Integer = 0;
  ZEK_FIELDS(Integer)
};

/// Gives a player's game record.
struct ZEKCOMMON_API CmdGetK4UserDataReply {
  ZEK_DATA_RECORD(CmdGetK4UserDataReply, virtual)

  AccountData Account;
  ZEK_FIELDS(Account)
};

/// Asks for a random nickname.
struct ZEKCOMMON_API CmdRandomNickRequest {
  ZEK_DATA_RECORD(CmdRandomNickRequest)

  bool Flag = false;
  ZEK_FIELDS(Flag)
};

/// Offers a random nickname.
struct ZEKCOMMON_API CmdRandomNickReply {
  ZEK_DATA_RECORD(CmdRandomNickReply)

  zek::WideString Text1, Text2;
  ZEK_FIELDS(Text1, Text2)
};

/// Asks to create a character.
struct ZEKCOMMON_API CmdCreateCharactorRequest {
  ZEK_DATA_RECORD(CmdCreateCharactorRequest)

  zek::WideString Text1;
  std::int32_t Integer = 0;
  zek::WideString Text2;
  ZEK_FIELDS(Text1, Integer, Text2)
};

/// Answers the creation of a character.
struct ZEKCOMMON_API CmdCreateCharactorReply {
  ZEK_DATA_RECORD(CmdCreateCharactorReply)

  zek::WideString Text1;
  std::int32_t Integer1 = 0, Integer2 = 0;
  zek::WideString Text2, Text3;
  ZEK_FIELDS(Text1, Integer1, Integer2, Text2, Text3)
};

/// Asks for the player's postal address.
struct ZEKCOMMON_API CmdUserAddressRequest {
  ZEK_DATA_RECORD(CmdUserAddressRequest)
};

/// Gives the player's postal address.
struct ZEKCOMMON_API CmdUserAddressReply {
  ZEK_DATA_RECORD(CmdUserAddressReply)

  zek::WideString Text1, Text2, Text3, Text4;
  ZEK_FIELDS(Text1, Text2, Text3, Text4)
};

/// Hands in the player's phone number.
struct ZEKCOMMON_API CmdCommitPhoneRequest {
  ZEK_DATA_RECORD(CmdCommitPhoneRequest)

  zek::WideString Phone;
  ZEK_FIELDS(Phone)
};

/// Hands in a questionnaire.
struct ZEKCOMMON_API CmdCommitQuestionnaireRequest {
  ZEK_DATA_RECORD(CmdCommitQuestionnaireRequest, virtual)

  std::int32_t Integer1 = 0, Integer2 = 0, Integer3 = 0;
  ZEK_FIELDS(Integer1, Integer2, Integer3)
};

/// Answers a questionnaire.
struct ZEKCOMMON_API CmdCommitQuestionnaireReply {
  ZEK_DATA_RECORD(CmdCommitQuestionnaireReply, virtual)

  std::int32_t Integer = 0;
  zek::WideString Text;
  ZEK_FIELDS(Integer, Text)
};
