#pragma once

#include "corvane/GUISystem.h"
#include "corvane/Window.h"

/// The module's small window classes, which the GUI files name.
namespace Corvane {

/// The panel that holds the head-up display.
class WBaseballPanel : public WPanel {
 public:
  CORVANE_CLASS(WBaseballPanel)

  int OnEvent(const FEvent&) override { return 0; }
};

/// An announcement whose end moves the game on; its window id tells which one it is.
class WBaseBallAnimImage : public WAnimImage {
 public:
  CORVANE_CLASS(WBaseBallAnimImage)

  int OnEvent(const FEvent& event) override;
};

/// A page of the main menu, which holds the focus while it is open and handles no event.
class WBaseballMenuPage : public WMainmenuPage {
 public:
  int OnEvent(const FEvent& event) override {
    WWindow::OnEvent(event);
    return 0;
  }
  int TakeFocus() override { return appGetGUISystem()->SetFocus(this); }
  int ReleaseFocus() override { return appGetGUISystem()->SetFocus(nullptr); }
};

/// The choice between one player and two. GUI files spell its name this way.
class WMainmneuSelectOneTwo : public WBaseballMenuPage {
 public:
  CORVANE_CLASS(WMainmneuSelectOneTwo)
};

/// The choice of the play mode.
class WMainmenuSelectMode : public WBaseballMenuPage {
 public:
  CORVANE_CLASS(WMainmenuSelectMode)
};

/// The help for that choice.
class WMainmenuHelpSelectMode : public WBaseballMenuPage {
 public:
  CORVANE_CLASS(WMainmenuHelpSelectMode)
};

}  // namespace Corvane
