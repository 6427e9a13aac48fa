#include "bat/BaseballBat.h"
#include "common/Sounds.h"
#include "common/Text.h"
#include "corvane/Log.h"
#include "flow/GameStates.h"
#include "game/GameBaseBall.h"
#include "pawn/BaseballPawn.h"
#include "scoring/ModeOperations.h"

namespace Corvane {
namespace {

/// What decides the winner. In the power mode that is the distance, although records go by count.
int Standing(const FGameBaseBall& game, int player) {
  const FScore score = Logic::GetScore(*game.GameLogic, player);
  return game.PlayMode == PM_FunPower ? score.Distance : score.Count;
}

/// Keeps the player's result if it is a record, and gives the player's entry of the results page.
FEndMenuPlayerInfo SettlePlayer(FGameBaseBall& game, int player) {
  // The sides have changed once, so the first player's pawn is pitching.
  const ABaseballPawn& pawn = player == 0 ? *game.Pitcher : *game.Batter;
  FEndMenuPlayerInfo entry;
  entry.Name = pawn.DisplayName;
  entry.MeshInstance = game.PlayerMeshes[player];
  entry.Present = 1;
  entry.Winner = Standing(game, player) > Standing(game, 1 - player);
  if (!HasRecords(game.PlayMode)) {
    entry.ResultText = L"0" + LocalText(L"fen");
    return entry;
  }
  const FScore score = Logic::GetScore(*game.GameLogic, player);
  entry.ResultText = FormatScore(game.PlayMode, score);
  game.NewRecords[player] =
      SaveIfRecord(*game.GetScoreManager(), game.PlayMode, pawn.CharacterChoice, score);
  return entry;
}

/// When both played one character, the top row is raised to the winner's result if that is
/// better than what it shows.
void RaiseTopRank(const TArray<FEndMenuPlayerInfo>& players, TArray<FEndMenuPlayerInfo>& ranks) {
  const GameAccount& account = *appGetGameShare()->GetGameAccount();
  if (ranks.IsEmpty() || account.FirstCharacter != account.SecondCharacter) return;
  const FString& result = players[players[0].Winner ? 0 : 1].ResultText;
  if (appStrToInt(result) <= appStrToInt(ranks[0].ScoreText)) return;
  ranks[0].ScoreText = ranks[0].ResultText = result;
}

void ShowTwoPlayerResults(FGameBaseBall& game) {
  // The second player is held against the record as the first player left it: two players of one
  // character would otherwise let the second's lesser result replace the first's new record.
  const TArray<FEndMenuPlayerInfo> players{SettlePlayer(game, 0), SettlePlayer(game, 1)};
  const FString key = HasRecords(game.PlayMode) ? game.GetScoreKey() : FString();
  TArray<FEndMenuPlayerInfo> ranks = game.GetPawnManager()->GetRankListRecord(key);
  game.FormatRankList(key.GetBuffer(), &ranks);
  appLog(L"baseball endgame AryList.size=%d", ranks.Num());
  RaiseTopRank(players, ranks);
  if (!game.TrackingEnabled) appGetGameShare()->GetGameAccount()->TwoPlayers = 1;
  game.GetCommonUIManager()->ShowEndMenu(1, 0, &players, &ranks, 40, 25, 0, 0);
}

}  // namespace

void FFimbelGameState_EndGame::Enter(FGameBaseBall* game) {
  RemoveShade(game->Batter);
  RemoveShade(game->Actors.Bat);
  game->FadeEnabled = false;
  game->Hud.HideHud();

  if (game->GameLogic->PlayerCount == 1) {
    const std::optional<float> result = Logic::GetGameResult(*game->GameLogic);
    if (result) appGetGameShare()->GetGameAccount()->SetGameResult(*result);
    game->ShowTrainingResults();
    game->Ended = true;
  } else {
    ShowTwoPlayerResults(*game);
  }

  if (game->PlayMode == PM_Match) {
    Sound::Stop(Sound::kCrowd);
    Sound::Stop(Sound::kMatchCrowd);
    game->CameraController->SetFOV(90);
    game->PlaySceneByTag(Scene::kOrbit);
  }
  Sound::Loop(Sound::kScoreListMusic);
}

void FFimbelGameState_EndGame::Exit(FGameBaseBall*) {
  Sound::Stop(Sound::kScoreListMusic);
}

}  // namespace Corvane
