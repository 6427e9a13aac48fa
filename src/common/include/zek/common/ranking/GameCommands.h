#pragma once

#include "zek/common/account/AccountData.h"
#include "zek/common/account/AccountGlobalData.h"
#include "zek/common/account/MatchRecords.h"
#include "zek/common/framework/CmdPlatform.h"

/// Reports a finished mission.
class ZEKCOMMON_API CCmdRequestFinishMission : public CCmdPlatform {
 public:
  ZEK_COMMAND(CCmdRequestFinishMission, CCmdPlatform, 0x1033)

  std::int32_t value1 = 0, value2 = 0;
  ZEK_FIELDS(value1, value2)
};

/// Answers a finished mission with the player's record. Peers send the text first.
class ZEKCOMMON_API CCmdReplyFinishMission : public CCmdPlatform {
 public:
  ZEK_COMMAND(CCmdReplyFinishMission, CCmdPlatform, 0x1034)

  bool flag = true;
  zek::WideString text;
  std::int32_t value1 = 0, value2 = 0;
  AccountData accountData;
  ZEK_FIELDS(text, flag, value1, value2, accountData)
};

/// Asks to save today's missions.
class ZEKCOMMON_API CCmdRequestSaveTodayMission : public CCmdPlatform {
 public:
  ZEK_COMMAND(CCmdRequestSaveTodayMission, CCmdPlatform, 0x1035)

  zek::WideString text;
  ZEK_FIELDS(text)
};

/// Answers the saving of today's missions with the player's record.
class ZEKCOMMON_API CCmdReplySaveTodayMission : public CCmdPlatform {
 public:
  ZEK_COMMAND(CCmdReplySaveTodayMission, CCmdPlatform, 0x1036)

  zek::WideString text;
  AccountData accountData;
  ZEK_FIELDS(text, accountData)
};

/// Asks to start a game.
class ZEKCOMMON_API CCmdRequestStartGame : public CCmdPlatform {
 public:
  ZEK_COMMAND(CCmdRequestStartGame, CCmdPlatform, 0x103B)

  std::int32_t value1 = 0, value2 = 0, value3 = 0, value4 = 0, value5 = 0;
  zek::WideString text1, text2;
  ZEK_FIELDS(value1, value2, value3, value4, value5, text1, text2)
};

/// Answers the start of a game with the player's record.
class ZEKCOMMON_API CCmdReplyStartGame : public CCmdPlatform {
 public:
  ZEK_COMMAND(CCmdReplyStartGame, CCmdPlatform, 0x103C)

  std::int32_t value1 = 0, value2 = 0, value3 = 0;
  AccountData accountData;
  zek::WideString text;
  ZEK_FIELDS(value1, text, value2, value3, accountData)
};

/// Reports the end of a game. Peers send the second text first.
class ZEKCOMMON_API CCmdRequestEndGame : public CCmdPlatform {
 public:
  ZEK_COMMAND(CCmdRequestEndGame, CCmdPlatform, 0x103D)

  std::int32_t value1 = 0, value2 = 0, value3 = 0, value4 = 0, value5 = 0;
  float number1 = 0, number2 = 0;
  bool flag = false;
  zek::WideString text1, text2;
  ZEK_FIELDS(value1, value2, value3, value4, value5, number1, number2, flag, text2, text1)
};

/// Answers the end of a game with the player's records. `matchData4` does not travel.
class ZEKCOMMON_API CCmdReplyEndGame : public CCmdPlatform {
 public:
  ZEK_COMMAND(CCmdReplyEndGame, CCmdPlatform, 0x103E)

  std::int32_t value1 = 0, value2 = 0, value3 = 0, value4 = 0;
  bool flag = false;
  std::int32_t value5 = 0;
  zek::WideString text;
  AccountData accountData;
  AccountMatchData3 matchData3;
  AccountMatchData4 matchData4;
  AccountGlobalData globalData;
  ZEK_FIELDS(value1, value2, value3, value4, flag, value5, accountData, matchData3, globalData,
             text)
};
