#pragma once

#include "corvane/Event.h"
#include "corvane/Signal.h"

namespace Corvane {

/// Where input and named events enter the engine. Any thread may use it.
class QXCORE_API FInputDeviceManager {
 public:
  /// Hands `event` to the listeners before it returns, so a payload need not outlive the call.
  void PostEvent(const FEvent& event) { Posted.Emit(event); }

  TSignal<const FEvent&> Posted;
};

}  // namespace Corvane
