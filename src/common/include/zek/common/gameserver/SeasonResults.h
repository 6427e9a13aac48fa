#pragma once

#include "zek/common/account/AccountData.h"
#include "zek/common/account/MatchRecords.h"
#include "zek/common/framework/CmdPlatform.h"

/// One line of a ranking.
struct ZEKCOMMON_API CombatRankData {
  ZEK_RECORD(CombatRankData)

  zek::WideString Text1;
  std::int32_t Integer1 = 0, Integer2 = 0;
  ZEK_FIELDS(Text1, Integer1, Integer2)
};

/// The two rankings of the BS4 season.
struct ZEKCOMMON_API BS4RankData_Pack_Reply {
  ZEK_COMMAND_RECORD(BS4RankData_Pack_Reply)

  static constexpr std::int32_t kLineCount = 100;

  zek::WideString Text1;
  std::int32_t Integer1 = 0;
  CombatRankData SingleLine;
  CombatRankData FirstList[kLineCount], SecondList[kLineCount];
  ZEK_FIELDS(Text1, Integer1, SingleLine,
             wire::custom([this](auto& transfer) { return this->TransferLists(transfer); }))

 private:
  /// The lists travel interleaved, after a count. All lines are written, but fewer may arrive.
  /// A count that fails or is above the lines, or a line that fails, fails the pack at once: its
  /// command's handler refuses such a package in any case, and the pack must not pass for whole.
  bool TransferLists(auto& transfer) {
    std::int32_t count = kLineCount;
    if (!transfer(count) || count > kLineCount) return false;
    for (int line = 0; line < count; ++line) {
      if (!transfer(FirstList[line], SecondList[line])) return false;
    }
    return true;
  }
};

/// Saves a BS4 result.
class ZEKCOMMON_API CCmdGZ_SaveResultData : public CCmdPlatform {
 public:
  ZEK_COMMAND(CCmdGZ_SaveResultData, CCmdPlatform, 0x1142)

  AccountBS4Data BS4Data;
  std::int32_t Integer1 = 0;
  ZEK_FIELDS(BS4Data, Integer1)
};

/// Answers a save with the player's record, whose `Integer1` is -1 if the save failed.
class ZEKCOMMON_API CCmdGZ_SaveResultReply : public CCmdPlatform {
 public:
  ZEK_COMMAND(CCmdGZ_SaveResultReply, CCmdPlatform, 0x1300)

  AccountBS4Data BS4Data;
  ZEK_FIELDS(BS4Data)
};

/// Asks for the BS4 rankings.
class ZEKCOMMON_API CCmdGZ_CBRankDataPackRequest : public CCmdPlatform {
 public:
  ZEK_COMMAND(CCmdGZ_CBRankDataPackRequest, CCmdPlatform, 0x1143)
};

/// Gives the BS4 rankings and the player's record.
class ZEKCOMMON_API CCmdGZ_CBRankDataPackReply : public CCmdPlatform {
 public:
  ZEK_COMMAND(CCmdGZ_CBRankDataPackReply, CCmdPlatform, 0x1144)

  BS4RankData_Pack_Reply RankPack;
  AccountBS4Data BS4Data;
  ZEK_FIELDS(RankPack, BS4Data)
};

/// Asks to start a game.
class ZEKCOMMON_API CCmdGZ_StartGameRequest : public CCmdPlatform {
 public:
  ZEK_COMMAND(CCmdGZ_StartGameRequest, CCmdPlatform, 0x1301)

  std::int32_t Integer1 = 0;
  ZEK_FIELDS(Integer1)
};

/// Answers the start of a game. Peers send the text first.
class ZEKCOMMON_API CCmdGZ_StartGameReply : public CCmdPlatform {
 public:
  ZEK_COMMAND(CCmdGZ_StartGameReply, CCmdPlatform, 0x1302)

  AccountData Account;
  /// Empty when the game may start.
  zek::WideString Text1;
  ZEK_FIELDS(Text1, Account)
};
