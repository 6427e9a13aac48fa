#include "hud/BS4MatchDialog.h"

#include "corvane/MiniGame.h"
#include "corvane/Root.h"

namespace Corvane {
namespace {

constexpr auto kBackLobbyButton = L"WBackLobbyButton";
constexpr auto kGameEndButton = L"WGameEndButton";
constexpr auto kBackTrainingButton = L"WBackTrainingButton";
constexpr auto kGoldExchangeButton = L"WGoldExChangeButton";

constexpr int kMainLobby = 0;
constexpr int kTrainingLobby = 6;

}  // namespace

void WBS4MatchDialog::OnLoaded() {
  WWindow::OnLoaded();
  Dialog = FWindowHandle::Find(L"WBS4MatchDialog").Hide();
  ConnectImage = Dialog.Child(L"WConnectImage");
  BackLobbyImage = Dialog.Child(L"WBackLobbyImage");
  BackLobbyButton = Dialog.Child(kBackLobbyButton);
  GameEndImage = Dialog.Child(L"WGameEndImage");
  GameEndButton = Dialog.Child(kGameEndButton);
  BackTrainingImage = Dialog.Child(L"WBackTrainingImage");
  BackTrainingButton = Dialog.Child(kBackTrainingButton);
  GoldExchangeButton = Dialog.Child(kGoldExchangeButton);
  FingerImage = Dialog.Child(L"WFingerImage");
}

void WBS4MatchDialog::OnTick(float /*seconds*/, int /*visible*/) {
  if (!BackTrainingImage.IsShown() || !FingerImage) return;
  if (const WWindow* focus = appGetGUISystem()->GetFocus()) {
    FingerImage.Get()->SetPosition(focus->GetCenterPosition());
  }
}

int WBS4MatchDialog::OnEvent(const FEvent& event) {
  if (!IsShown()) return 0;
  if (event.GetType() == ET_Keyboard) return 1;
  const FGUIEvent* guiEvent = event.As<FGUIEvent>();
  if (guiEvent && guiEvent->Source &&
      (guiEvent->Action == GA_ButtonDown || guiEvent->Action == GA_ButtonPress)) {
    OnButton(guiEvent->Source->GetWindowName());
  }
  return WDialog::OnEvent(event);
}

void WBS4MatchDialog::OnButton(const FString& name) {
  FMiniGameCommon* game = GRoot.GetGame();
  if (!game) return;
  if (name == kBackLobbyButton || name == kGameEndButton) {
    CloseDialog();
    game->GotoLobby(kMainLobby);
  } else if (name == kBackTrainingButton) {
    CloseDialog();
    game->GotoLobby(kTrainingLobby);
  } else if (name == kGoldExchangeButton) {
    CloseDialog();
    game->GetCommonUIManager()->GetGoldExchangeUI()->ShowGoldBoxUI(1, 0);
  }
}

void WBS4MatchDialog::ShowConnecting(bool show) {
  ShowFace(show, ConnectImage);
}

void WBS4MatchDialog::ShowBackLobby(bool show) {
  ShowFace(show, BackLobbyImage, BackLobbyButton);
}

void WBS4MatchDialog::ShowGameEnd(bool show) {
  ShowFace(show, GameEndImage, GameEndButton);
}

void WBS4MatchDialog::ShowFace(bool show, const FWindowHandle& image, const FWindowHandle& button) {
  ShowWindows(false, ConnectImage, BackLobbyImage, BackTrainingImage, GameEndImage);
  ShowWindows(show, Dialog, image);
  if (show && button) appGetGUISystem()->SetFocus(button.Get());
}

void WBS4MatchDialog::CloseDialog() {
  Dialog.Hide();
  appGetGUISystem()->SetFocus(nullptr);
}

}  // namespace Corvane
