#include "game/GameBaseBall.h"
#include "pawn/BaseballPawn.h"
#include "scoring/ModeOperations.h"
#include "scoring/Scores.h"

namespace Corvane {

FString FGameBaseBall::GetScoreKey() {
  return GetModeRules(PlayMode).ScoreKey;
}

TArray<FEndMenuPlayerInfo>* FGameBaseBall::FormatRankList(const wchar_t* key,
                                                          TArray<FEndMenuPlayerInfo>* rows) {
  if (!rows || !LevelReady) return rows;
  // After a game for two, the first player's pawn is the one that pitches.
  const bool twoPlayers = GameLogic->PlayerCount == 2;
  const bool batterRecord = NewRecords[twoPlayers ? 1 : 0];
  const bool pitcherRecord = twoPlayers && NewRecords[0];
  for (FEndMenuPlayerInfo& row : *rows) {
    if ((batterRecord && row.CharacterIndex == Batter->CharacterChoice) ||
        (pitcherRecord && row.CharacterIndex == Pitcher->CharacterChoice)) {
      row.NewRecord = row.Highlighted = 1;
    }
  }
  RankAndFormat(key, *rows);
  return rows;
}

void FGameBaseBall::CheckAchievements() {
  if (TrackingEnabled) Logic::CheckAchievements(*GameLogic, Achievements);
}

void FGameBaseBall::ShowTrainingResults() {
  if (TrackingEnabled) Achievements.ShowResults(PlayMode, Statistics);
}

}  // namespace Corvane
