#pragma once

#include "hud/WindowHandle.h"

namespace Corvane {

/// The dialog of a game that the server runs. It shows one face at a time, and its buttons leave
/// the game.
class WBS4MatchDialog : public WDialog {
 public:
  CORVANE_CLASS(WBS4MatchDialog)

  void OnLoaded() override;
  void OnTick(float seconds, int visible) override;
  int OnEvent(const FEvent& event) override;

  void ShowConnecting(bool show);
  void ShowBackLobby(bool show);
  void ShowGameEnd(bool show);
  void CloseDialog();

  FWindowHandle Dialog;
  FWindowHandle ConnectImage;
  FWindowHandle BackLobbyImage, BackLobbyButton;
  FWindowHandle GameEndImage, GameEndButton;
  FWindowHandle BackTrainingImage, BackTrainingButton;
  FWindowHandle GoldExchangeButton;
  FWindowHandle FingerImage;

 private:
  void ShowFace(bool show, const FWindowHandle& image, const FWindowHandle& button = {});
  void OnButton(const FString& name);
};

}  // namespace Corvane
