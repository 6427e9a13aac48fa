#pragma once

#include <array>

#include "hud/WindowHandle.h"

namespace Corvane {

/// The pages before a round: one with a help and a start button, and two of help.
class FGuidePages {
 public:
  /// Loads the pages, and shows the first one of the panel for the game's start string.
  void Open(const FString& gameMode);
  void Close();

  void OnKeyPressed(int key);

  /// Acts on a button once its click has played; true when that was the start button.
  bool Update();

 private:
  enum Page { kButtons, kFirstHelp, kSecondHelp };
  enum Button { kHelp = 1, kStart = 2 };

  void TurnTo(Page page);
  void SetGuideFocus(Button button);
  void PressGuideButton(Button button);
  FWindowHandle FindButton(Button button) const;

  FWindowHandle panel_;
  std::array<FWindowHandle, 3> pages_;
  Page page_ = kButtons;
  Button focus_ = kHelp;
  /// The image whose click is playing.
  FWindowHandle clicked_;
};

}  // namespace Corvane
