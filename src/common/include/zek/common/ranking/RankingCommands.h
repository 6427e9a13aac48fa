#pragma once

#include <vector>

#include "zek/common/framework/CmdPlatform.h"
#include "zek/common/ranking/RankingLines.h"

// A reply whose line cannot be written or read fails there, as any other field would: reading on
// into one scratch line would hand the host the remains of the line before as a whole one, and a
// write that goes on would send a package that says less than it claims.

/// Asks for the account ranking.
class ZEKCOMMON_API CCmdRequestSortAccount : public CCmdPlatform {
 public:
  ZEK_COMMAND(CCmdRequestSortAccount, CCmdPlatform, 0x103F)

  std::int32_t value1 = 0, value2 = 0, value3 = 0;
  AccountSortInfo line;
  ZEK_FIELDS(value1, value2, value3, line)
};

/// Gives the account ranking.
class ZEKCOMMON_API CCmdReplySortAccount : public CCmdPlatform {
 public:
  ZEK_COMMAND(CCmdReplySortAccount, CCmdPlatform, 0x1040)
  ZEK_MOVES_COPY(CCmdReplySortAccount)

  std::int32_t value1 = 0, value2 = 0, value3 = 0, value4 = 0, value5 = 0;
  float number = 0;
  zek::WideString text;
  AccountSortInfo line;
  std::vector<AccountSortInfo> lines;
  ZEK_FIELDS(value1, value2, value3, value4, value5, number, text, line, lines)
};

/// Asks for the calorie ranking.
class ZEKCOMMON_API CCmdRequestSortCalorie : public CCmdPlatform {
 public:
  ZEK_COMMAND(CCmdRequestSortCalorie, CCmdPlatform, 0x104C)

  std::int32_t value1 = 0, value2 = 0, value3 = 0, value4 = 0;
  zek::WideString text;
  GameCalorieSortInfo line;
  ZEK_FIELDS(value1, value3, value2, value4, text, line)
};

/// Gives the calorie ranking.
class ZEKCOMMON_API CCmdReplySortCalorie : public CCmdPlatform {
 public:
  ZEK_COMMAND(CCmdReplySortCalorie, CCmdPlatform, 0x104D)
  ZEK_MOVES_COPY(CCmdReplySortCalorie)

  std::int32_t value1 = 0, value2 = 0, value3 = 0, value4 = 0, value5 = 0, value6 = 0;
  zek::WideString text;
  GameCalorieSortInfo line;
  std::vector<GameCalorieSortInfo> lines;
  ZEK_FIELDS(value3, value2, value1, value4, value5, value6, line, text, lines)
};

/// Asks for a rush's ranking.
class ZEKCOMMON_API CCmdRequestSortRush : public CCmdPlatform {
 public:
  ZEK_COMMAND(CCmdRequestSortRush, CCmdPlatform, 0x104E)

  std::int32_t value1 = 0, value2 = 0, value3 = 0;
  GameRushSortInfo line;
  ZEK_FIELDS(value1, value2, value3, line)
};

/// Gives a rush's ranking. Peers send the table between the lines and their count.
class ZEKCOMMON_API CCmdReplySortRush : public CCmdPlatform {
 public:
  ZEK_COMMAND(CCmdReplySortRush, CCmdPlatform, 0x104F)
  ZEK_MOVES_COPY(CCmdReplySortRush)

  std::int32_t value1 = 0, value2 = 0, value3 = 0, value4 = 0, value5 = 0, table[101] = {};
  float number = 0;
  zek::WideString text;
  GameRushSortInfo line;
  std::vector<GameRushSortInfo> lines;
  ZEK_FIELDS(value2, value1, value3, value4, value5, number, line, text, wire::count(lines),
             wire::partial(table), wire::items(lines))
};

/// Asks for a music game's ranking.
class ZEKCOMMON_API CCmdRequestSortMusic : public CCmdPlatform {
 public:
  ZEK_COMMAND(CCmdRequestSortMusic, CCmdPlatform, 0x1052)

  std::int32_t value1 = 0, value2 = 0, value3 = 0, value4 = 0;
  zek::WideString text;
  GameMusicSortInfo line;
  ZEK_FIELDS(value1, value3, value2, value4, text, line)
};

/// Gives a music game's ranking.
class ZEKCOMMON_API CCmdReplySortMusic : public CCmdPlatform {
 public:
  ZEK_COMMAND(CCmdReplySortMusic, CCmdPlatform, 0x1053)
  ZEK_MOVES_COPY(CCmdReplySortMusic)

  std::int32_t value1 = 0, value2 = 0, value3 = 0, value4 = 0, value5 = 0, value6 = 0;
  zek::WideString text;
  GameMusicSortInfo line;
  std::vector<GameMusicSortInfo> lines;
  ZEK_FIELDS(value3, value2, value1, value4, value5, value6, line, text, lines)
};

/// Asks for a brain game's ranking.
class ZEKCOMMON_API CCmdRequestSortBrain : public CCmdPlatform {
 public:
  ZEK_COMMAND(CCmdRequestSortBrain, CCmdPlatform, 0x1055)

  std::int32_t value1 = 0, value2 = 0, value3 = 0, value4 = 0;
  zek::WideString text;
  GameBrainSortInfo line;
  ZEK_FIELDS(value1, value3, value2, value4, text, line)
};

/// Gives a brain game's ranking.
class ZEKCOMMON_API CCmdReplySortBrain : public CCmdPlatform {
 public:
  ZEK_COMMAND(CCmdReplySortBrain, CCmdPlatform, 0x1056)
  ZEK_MOVES_COPY(CCmdReplySortBrain)

  std::int32_t value1 = 0, value2 = 0, value3 = 0, value4 = 0, value5 = 0, value6 = 0;
  zek::WideString text;
  GameBrainSortInfo line;
  std::vector<GameBrainSortInfo> lines;
  ZEK_FIELDS(value3, value2, value1, value4, value5, value6, line, text, lines)
};

/// Asks for a camera game's ranking.
class ZEKCOMMON_API CCmdRequestSortKinect : public CCmdPlatform {
 public:
  ZEK_COMMAND(CCmdRequestSortKinect, CCmdPlatform, 0x1081)

  std::int32_t value1 = 0, value2 = 0, value3 = 0;
  zek::WideString text;
  GameKinectSortInfo line;
  ZEK_FIELDS(value2, value1, value3, text, line)
};

/// Gives a camera game's ranking.
class ZEKCOMMON_API CCmdReplySortKinect : public CCmdPlatform {
 public:
  ZEK_COMMAND(CCmdReplySortKinect, CCmdPlatform, 0x1082)
  ZEK_MOVES_COPY(CCmdReplySortKinect)

  std::int32_t value1 = 0, value2 = 0, value3 = 0, value4 = 0, value5 = 0;
  zek::WideString text;
  GameKinectSortInfo line;
  std::vector<GameKinectSortInfo> lines;
  ZEK_FIELDS(value2, value1, value3, value4, value5, line, text, lines)
};

/// Asks for the Pemmo calorie ranking.
class ZEKCOMMON_API CCmdRequestSortPemmoCalorie : public CCmdPlatform {
 public:
  ZEK_COMMAND(CCmdRequestSortPemmoCalorie, CCmdPlatform, 0x1087)

  std::int32_t value1 = 0, value2 = 0, value3 = 0;
  GameCalorieSortInfo line;
  ZEK_FIELDS(value1, value2, value3, line)
};

/// Gives the Pemmo calorie ranking.
class ZEKCOMMON_API CCmdReplySortPemmoCalorie : public CCmdPlatform {
 public:
  ZEK_COMMAND(CCmdReplySortPemmoCalorie, CCmdPlatform, 0x1088)
  ZEK_MOVES_COPY(CCmdReplySortPemmoCalorie)

  std::int32_t value1 = 0, value2 = 0, value3 = 0, value4 = 0, value5 = 0;
  zek::WideString text;
  GameCalorieSortInfo line;
  std::vector<GameCalorieSortInfo> lines;
  ZEK_FIELDS(value1, value2, value3, value4, value5, line, text, lines)
};
