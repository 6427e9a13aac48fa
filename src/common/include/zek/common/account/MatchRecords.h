#pragma once

#include <map>

#include "zek/common/account/GameProgress.h"

/// A player's record in the team-match and stamp events.
struct ZEKCOMMON_API AccountMatchData {
  ZEK_RECORD(AccountMatchData)

  /// Identifies the player.
  zek::WideString Text1;
  zek::WideString Text2;
  std::int32_t Integer1 = -1, Integer2 = 0, Integer3 = 0, Integer4 = 0, Integer5 = -1,
               Integer6 = -2;
  zek::WideString Text3, Text4, Text5;
  ZEK_FIELDS(Text1, Text2, Integer1, Integer2, Integer3, Integer4, Integer5, Integer6, Text3, Text4,
             Text5)
};

/// A player's record in the board-game event and its final match.
struct ZEKCOMMON_API AccountMatchData3 {
  ZEK_RECORD(AccountMatchData3)

  AccountMatchData3() { ClearScoreMap(); };
  AccountMatchData3(const AccountMatchData3&) = default;
  AccountMatchData3& operator=(const AccountMatchData3&) = default;

  /// Gives the event's own games their starting scores; other entries stay.
  void ClearScoreMap();
  int GetTotalGameScore();
  bool IsJoinMatch();

  /// The weekly reset.
  void WeekCleanData();

  std::int32_t Integer1 = 0, Integer2 = 15, Integer3 = 0, Integer4 = 5, Integer5 = 0, Integer6 = 5,
               Integer7 = 0, Integer8 = 0, Integer9 = -1;
  zek::WideString Text1;
  FGameMatch MatchGame;
  std::int32_t Integer10 = 0;
  bool Flag1 = false, Flag2 = true;
  std::int32_t Integer11 = -1, Integer12 = 0, Integer13 = 0, Integer14 = 0;
  zek::WideString Text2, Text3;
  std::int32_t Integer15 = 0, Integer16 = 0;
  std::int32_t SixValueArray[6] = {-1, -1, -1, -1, -1, -1};
  bool Flag3 = false;
  std::int32_t Integer17 = 0, Integer18 = 0, Integer19 = 0, Integer20 = 0, Integer21 = 0,
               Integer22 = 0, Integer23 = 0;
  bool Flag4 = false;
  std::int32_t Integer24 = 0, Integer25 = 0, Integer26 = 0, Integer27 = 0, Integer28 = 0,
               Integer29 = 0;
  zek::WideString Text4, Text5, Text6, Text7;
  std::map<std::int32_t, std::int32_t> ScoreMap;
  ZEK_FIELDS(Integer1, Integer2, Integer3, Flag4, Integer4, Integer5, Integer6, Integer7, Integer8,
             Text1, MatchGame, Integer19, Integer20, Integer18, Integer10, Flag1, Flag2, Integer11,
             Integer12, Integer13, Integer14, Text2, Integer15, Integer16, Integer9, Text3,
             Integer21, SixValueArray, Flag3, Integer17, Integer24, Integer25, Integer26, Integer27,
             Integer28, Integer29, Text4, Text5, Text6, Text7, Integer22, Integer23, ScoreMap)
};

/// A player's record in the sports-meet events.
struct ZEKCOMMON_API AccountMatchData4 {
  ZEK_RECORD(AccountMatchData4)

  std::int32_t Integer1 = 1200, Integer2 = 0, Integer3 = 0, Integer4 = 0, Integer5 = 0,
               Integer6 = 0, Integer7 = 0, Integer8 = 0, Integer9 = 0;
  zek::WideString Text1;
  std::int32_t Integer10 = 0;
  char Character = 'E';
  std::int32_t Integer11 = 0;
  zek::WideString Text2;
  std::int32_t Integer12 = 0, Integer13 = 0, Integer14 = 0, Integer15 = 0, Integer16 = 0,
               Integer17 = 0, Integer18 = 0, Integer19 = 0, Integer20 = 0, Integer21 = 1,
               Integer22 = 0;
  bool Flag = false;
  std::int32_t Integer23 = 0, Integer24 = 0, Integer25 = 0;
  ZEK_FIELDS(Integer1, Integer2, Integer4, Integer7, Integer8, Integer9, Text1, Integer10,
             Character, Text2, Integer12, Integer13, Integer15, Integer16, Integer17, Integer18,
             Integer19, Integer21, Integer3, Integer11, Integer14, Integer20, Flag, Integer5,
             Integer6, Integer22, Integer23, Integer25, Integer24)
};

/// A player's record in the combat events.
struct ZEKCOMMON_API AccountCombatData {
  ZEK_RECORD(AccountCombatData)

  std::int32_t Integer1 = 1200, Integer2 = 0, Integer3 = 0, Integer4 = 0, Integer5 = 0,
               Integer6 = 0, Integer7 = 0, Integer8 = 0, Integer9 = 0;
  zek::WideString Text1, Text2;
  std::int32_t Integer10 = 1, Integer11 = 0, Integer12 = 0, Integer13 = 1, Integer14 = 10000;
  ZEK_FIELDS(Integer1, Integer2, Integer3, Integer4, Integer5, Integer6, Integer7, Integer9, Text1,
             Text2, Integer8, Integer10, Integer11, Integer12, Integer13, Integer14)
};

/// A player's record in the BS4 baseball season.
struct ZEKCOMMON_API AccountBS4Data {
  ZEK_RECORD(AccountBS4Data)

  zek::WideString Text1, Text2;
  /// In the reply to a save, -1 means that it failed.
  std::int32_t Integer1 = 0;
  std::int32_t Integer2 = 0, Integer3 = 0, Integer4 = 0, Integer5 = 0, Integer6 = 0, Integer7 = 0,
               Integer8 = 0, Integer9 = 0;
  ZEK_FIELDS(Integer1, Integer2, Text1, Integer3, Integer4, Integer5, Text2, Integer6, Integer7,
             Integer8, Integer9)
};
