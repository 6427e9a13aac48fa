#include "hud/Windows.h"

#include "game/GameBaseBall.h"

namespace Corvane {
namespace {

constexpr int kStartImageId = 38;
constexpr int kFinishedImageId = 39;

}  // namespace

int WBaseBallAnimImage::OnEvent(const FEvent& event) {
  WWindow::OnEvent(event);
  const FGUIEvent* guiEvent = event.As<FGUIEvent>();
  if (!guiEvent || guiEvent->Action != GA_AnimFinished) return 0;
  FGameBaseBall* game = GetBaseballGame();
  if (!game || game->StateId != GS_Ingame) return 0;

  if (GetWindowID() == kStartImageId) game->BeginPitching();
  if (GetWindowID() == kFinishedImageId) game->LeaveRound();
  return 0;
}

}  // namespace Corvane
