#pragma once

#include "zek/common/account/MatchRecords.h"
#include "zek/common/framework/WireTransfer.h"

/// One difficulty of a match.
struct ZEKCOMMON_API GameDifficulty {
  ZEK_COMMAND_RECORD(GameDifficulty)

  std::int32_t Value1 = -1, Value2 = 0, Value3 = 0;
  float Real = 0;
  std::int32_t Value4 = 0, Value5 = 0, Value6 = 0;
  ZEK_FIELDS(Value1, Value2, Value3, Real, Value4, Value5, Value6)
};

/// One target of a match.
struct ZEKCOMMON_API GameTarget {
  ZEK_COMMAND_RECORD(GameTarget)

  std::int32_t Value1 = -1;
  zek::WideString Text1;
  std::int32_t Value2 = -1, Value3 = -1, Value4 = -1;
  zek::WideString Text2;
  float Real = -1;
  std::int32_t Value5 = 0;
  zek::WideString Text3;
  ZEK_FIELDS(Value1, Text1, Value2, Value3, Value4, Text2, Real, Value5, Text3)
};

/// The numbers of a match's lottery.
struct ZEKCOMMON_API LotteryInfo {
  ZEK_COMMAND_RECORD(LotteryInfo)

  std::int32_t Values1[4] = {}, Values2[7] = {}, Value1 = 0, Value2 = 0;
  ZEK_FIELDS(Values1, Values2, Value1, Value2)
};

/// Describes a match.
struct ZEKCOMMON_API MatchData {
  ZEK_COMMAND_RECORD(MatchData)

  /// The peers agree on the values.
  enum EState : std::int32_t {};

  EState State = {};
  std::int32_t Value1 = 0;
  std::uint32_t Value2 = 0;
  zek::WideString Text1, Text2;
  std::uint32_t Value3 = 0;
  GameDifficulty Difficulties[3];
  GameTarget Targets[3];
  LotteryInfo Lottery;
  ZEK_FIELDS(State, Value1, Value2, Text1, Text2, Value3, Difficulties, Targets, Lottery)
};

/// A line of the sports meet's ranking.
struct ZEKCOMMON_API MatchRankData {
  ZEK_RECORD(MatchRankData)

  zek::WideString Text;
  std::int32_t Value1 = 0, Value2 = 0;
  ZEK_FIELDS(Text, Value1, Value2)
};

/// A line of the ranking by total score.
struct ZEKCOMMON_API MatchTotalScoreRank {
  ZEK_COMMAND_RECORD(MatchTotalScoreRank)

  /// Whether this is the line of the player with that record. Not const: callers link against it
  /// so.
  bool operator==(const AccountMatchData& account);

  zek::WideString Text1, Text2;
  std::int32_t Value1 = 0, Value2 = 0;
  zek::WideString Text3;
  ZEK_FIELDS(Text1, Text2, Value1, Value2, Text3)
};

/// The code of an award that stamps have bought.
struct ZEKCOMMON_API MatchAwardsCodeInfo {
  ZEK_COMMAND_RECORD(MatchAwardsCodeInfo)

  /// Not const: callers link against it so.
  bool operator==(const MatchAwardsCodeInfo& other);

  zek::WideString Text1, Text2;
  std::int32_t Value = 0;
  ZEK_FIELDS(Text1, Text2, Value)
};

/// An award that stamps can buy.
struct ZEKCOMMON_API MatchShopAwardsInfo {
  ZEK_COMMAND_RECORD(MatchShopAwardsInfo)

  std::int32_t Value1 = 0;
  zek::WideString Text1, Text2, Text3;
  std::int32_t Value2 = 0, Value3 = 0, Value4 = 0, Value5 = 0;
  ZEK_FIELDS(Value1, Text1, Text2, Text3, Value2, Value3, Value4, Value5)
};

/// A line of a player's awards.
struct ZEKCOMMON_API MatchQueryAwards {
  ZEK_COMMAND_RECORD(MatchQueryAwards)

  zek::WideString Text1, Text2, Text3, Text4;
  std::int32_t Value = 0;
  ZEK_FIELDS(Text1, Text2, Text3, Text4, Value)
};

/// One good of an event's ticket shop.
struct ShopGoodData {
  // Defined here whole: the sub-packets hold it, but the library does not export it.
  bool Write(CCmdPackager* package) const { return zek::wire::write(*this, package); }
  bool Read(CCmdPackager* package) { return zek::wire::read(*this, package); }

  std::int32_t Value1 = 0;
  zek::WideString Text1, Text2, Text3;
  std::int32_t Value2 = 0, Value3 = -1, Value4 = 0;
  ZEK_FIELDS(Value1, Text1, Text2, Text3, Value2, Value3, Value4)
};

/// One past game of the sports meet.
struct HistoryRecData {
  // Defined here whole: the sub-packets hold it, but the library does not export it.
  bool Write(CCmdPackager* package) const { return zek::wire::write(*this, package); }
  bool Read(CCmdPackager* package) { return zek::wire::read(*this, package); }

  zek::WideString Text1, Text2;
  bool Flag = false;
  zek::WideString Text3;
  std::int32_t Value = 0;
  ZEK_FIELDS(Text1, Text2, Flag, Text3, Value)
};
