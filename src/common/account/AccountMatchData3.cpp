#include "framework/Arithmetic.h"
#include "zek/common/account/MatchRecords.h"

void AccountMatchData3::ClearScoreMap() {
  for (const int game : {2, 6, 7, 8, 9, 10, 11, 13}) ScoreMap[game] = 10000;
  ScoreMap[5] = -1;
}

int AccountMatchData3::GetTotalGameScore() {
  int total = 0;
  for (const auto& [game, score] : ScoreMap) total = zek::wire::wrappingAdd(total, score);
  return total;
}

bool AccountMatchData3::IsJoinMatch() {
  return Integer19 > 0 && Integer20 > 0;
}

void AccountMatchData3::WeekCleanData() {
  if (Integer19 >= 2 && Integer19 <= 5) Integer21 = Integer19 + 3;
  Integer1 = Integer8 = Integer19 = Integer20 = 0;
  Integer2 = 15;
}
