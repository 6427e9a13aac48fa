#pragma once

#include "zek/common/account/MatchRecords.h"

/// \file
/// The lines of the ranking lists. `Exchange` swaps two lines, but leaves each `rank` in its place.
/// Where lines are ordered, `a > b` says that `a` ranks first; the earlier `timeText` breaks a tie.

/// A line of the account ranking, where the higher keys rank first.
struct ZEKCOMMON_API AccountSortInfo {
  ZEK_RECORD(AccountSortInfo)

  static void Exchange(AccountSortInfo& a, AccountSortInfo& b);
  bool operator>(const AccountSortInfo& other) const;

  std::int32_t value1 = 0, rank = 0, sortKey1 = 0, sortKey2 = 0, sortKey3 = 0, value2 = 0;
  zek::WideString text1, text2, timeText;
  ZEK_FIELDS(text1, value1, rank, sortKey1, sortKey2, sortKey3, text2, value2, timeText)
};

/// A line of a camera game's ranking, where the higher key ranks first.
struct ZEKCOMMON_API GameKinectSortInfo {
  ZEK_RECORD(GameKinectSortInfo)

  static void Exchange(GameKinectSortInfo& a, GameKinectSortInfo& b);
  bool operator>(const GameKinectSortInfo& other) const;

  std::int32_t value1 = 0, rank = 0, sortKey = 0, value2 = 0, value3 = 0;
  zek::WideString text1, text2, text3, timeText;
  ZEK_FIELDS(rank, sortKey, value2, text1, text2, value3, value1, timeText, text3)
};

/// A line of a match's ranking, where the lower key ranks first.
struct ZEKCOMMON_API GameMatchSortInfo {
  ZEK_RECORD(GameMatchSortInfo)

  static void Exchange(GameMatchSortInfo& a, GameMatchSortInfo& b);
  bool operator>(const GameMatchSortInfo& other) const;
  bool operator<(const GameMatchSortInfo& other) const;

  std::int32_t value1 = 0, rank = 0, sortKey = 0, value2 = 0, value3 = 0, value4 = 0, value5 = 0,
               value6 = 0;
  zek::WideString text1, text2, text3, timeText;
  ZEK_FIELDS(rank, sortKey, value2, text1, text2, text3, timeText, value5, value1, value3, value4,
             value6)
};

/// A line of a rush's ranking.
struct ZEKCOMMON_API GameRushSortInfo {
  ZEK_RECORD(GameRushSortInfo)

  static void Exchange(GameRushSortInfo& a, GameRushSortInfo& b);

  std::int32_t value1 = 0, rank = 0, value2 = 0, value3 = 0;
  zek::WideString text1, text2, text3;
  ZEK_FIELDS(rank, value1, value2, value3, text2, text3, text1)
};

/// A line of the calorie ranking.
struct ZEKCOMMON_API GameCalorieSortInfo {
  ZEK_RECORD(GameCalorieSortInfo)

  static void Exchange(GameCalorieSortInfo& a, GameCalorieSortInfo& b);

  std::int32_t value1 = 0, rank = 0, value2 = 0;
  zek::WideString text1, text2;
  ZEK_FIELDS(rank, value1, value2, text1, text2)
};

/// A line of a music game's ranking.
struct ZEKCOMMON_API GameMusicSortInfo {
  ZEK_RECORD(GameMusicSortInfo)

  static void Exchange(GameMusicSortInfo& a, GameMusicSortInfo& b);

  std::int32_t value1 = 0, rank = 0, value2 = 0;
  zek::WideString text1, text2;
  ZEK_FIELDS(rank, value1, value2, text1, text2)
};

/// A line of a brain game's ranking.
struct ZEKCOMMON_API GameBrainSortInfo {
  ZEK_RECORD(GameBrainSortInfo)

  static void Exchange(GameBrainSortInfo& a, GameBrainSortInfo& b);

  std::int32_t value1 = 0, rank = 0, value2 = 0;
  zek::WideString text1, text2, text3;
  ZEK_FIELDS(rank, value1, value2, text1, text2, text3)
};

/// A player's line in a team's ranking.
struct ZEKCOMMON_API AccountMatchRankData {
  ZEK_COMMAND_RECORD(AccountMatchRankData)

  /// Whether the two lines are the same player's. Not const: callers link against it so.
  bool operator==(const AccountMatchRankData& other);

  /// Fills the line from the player's record.
  void ReadData(const AccountMatchData& data);

  zek::WideString key, text1;
  std::int32_t value = 0;
  zek::WideString text2;
  ZEK_FIELDS(key, text1, value, text2)
};
