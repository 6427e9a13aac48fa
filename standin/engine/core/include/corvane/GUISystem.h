#pragma once

#include "corvane/Event.h"
#include "corvane/Signal.h"

namespace Corvane {

/// The GUI as the rest of the engine sees it.
class QXCORE_API FGUISystem {
 public:
  /// Hands input to the GUI alone. Any thread may call it.
  void InjectUserInput(const FEvent& event) { Injected.Emit(event); }

  TSignal<const FEvent&> Injected;
};

/// Never null.
QXCORE_API FGUISystem* appGetGUISystem();

}  // namespace Corvane
