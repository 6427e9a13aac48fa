#include "corvane/MiniGame.h"

namespace Corvane {

FMiniGameCommon::FMiniGameCommon(const wchar_t* startString) : gameMode_(startString) {}

FMiniGameCommon::~FMiniGameCommon() {
  if (GRoot.GetGame() == this) GRoot.SetGame(nullptr);
}

void FMiniGameCommon::OnStart(wchar_t* startString) {
  gameMode_ = startString;
  if (const FGameShare* share = appGetGameShare())
    StartInfo.CharacterIndex = share->Pawns.FirstCharacter;
}

void FMiniGameCommon::OnStartGame(const StartGameInfo* info) {
  if (info) StartInfo = *info;
}

}  // namespace Corvane
