#pragma once

#include "corvane/Window.h"

namespace Corvane {

/// The panel that holds every page of the helper. Its events, and those that its pages pass up,
/// go to the running game.
class WNolviaHelperPanel : public WPanel {
 public:
  CORVANE_CLASS(WNolviaHelperPanel)

  int OnEvent(const FEvent& event) override;
};

}  // namespace Corvane
