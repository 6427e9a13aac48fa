#include "corvane/GameShare.h"

#include "Attributes.h"
#include "corvane/Pawn.h"

namespace Corvane {
namespace {

FAwardConfig ReadAwards(const FXmlNode& game) {
  FAwardConfig config;
  for (const FXmlNode* node : ChildrenNamed(game, L"Achievement")) {
    config.Achievements.Add(
        {ReadInt(*node, L"id"), ReadInt(*node, L"target"), ReadInt(*node, L"points")});
  }
  for (const FXmlNode* node : ChildrenNamed(game, L"Behaviour")) {
    config.Behaviours.Add({ReadInt(*node, L"id"), ReadInt(*node, L"cap"),
                           ReadInt(*node, L"minimum"), ReadInt(*node, L"pointsEach")});
  }
  return config;
}

void Count(const FString& event, int gameId) {
  if (FGameShare* share = appGetGameShare()) share->Analytics.Add({event, gameId});
}

}  // namespace

int FScoreManager::GetScore(int character, const FString& key, FString& text) const {
  const FString* score = scores_.Find({character, key});
  if (score) text = *score;
  return score != nullptr;
}

const CharacterInfo* FPawnManager::GetCharacterInfo(int index) const {
  return Characters.IsValidIndex(index) ? &Characters[index] : nullptr;
}

TArray<FEndMenuPlayerInfo> FPawnManager::GetRankListRecord(const FString& key) const {
  TArray<FEndMenuPlayerInfo> rows;
  for (int i = 0; i < Characters.Num(); ++i) {
    FString score;
    if (!scores_.GetScore(i, key, score)) continue;
    rows.Add({.Name = Characters[i].Name,
              .ResultText = score,
              .ScoreText = score,
              .CharacterIndex = i,
              .Present = 1});
  }
  return rows;
}

void FPawnManager::InitPawnDressUp(int resourceType, APawn* pawn, int item) const {
  if (pawn) pawn->Dressing.Set(resourceType, item);
}

void UMengTrainningEvent::CountMessageToUMeng_LoadingFinished(int gameId) {
  Count(L"LoadingFinished", gameId);
}

void UMengTrainningEvent::CountMessageToUMeng_StartButtonClick(int gameId) {
  Count(L"StartButtonClick", gameId);
}

int FGameShare::LoadAccounts(const FString& path) {
  FXmlFile file;
  if (!file.Load(path)) return 0;
  const FXmlNode& root = *file.RootNode();
  Accounts.Status = ReadInt(root, L"status");
  Account.PlayType = ReadInt(root, L"playType", 1);
  Account.FirstCharacter = Pawns.FirstCharacter = ReadInt(root, L"firstCharacter");
  Account.SecondCharacter = Pawns.SecondCharacter = ReadInt(root, L"secondCharacter", 1);
  Pawns.Characters.Empty();
  for (const FXmlNode* node : ChildrenNamed(root, L"Character")) {
    Pawns.Characters.Add(
        {node->GetAttribute(L"name"), ReadInt(*node, L"sex"), ReadInt(*node, L"bodyType")});
  }
  for (const FXmlNode* game : ChildrenNamed(root, L"Game"))
    Account.Awards.Set(ReadInt(*game, L"id"), ReadAwards(*game));
  return 1;
}

}  // namespace Corvane
