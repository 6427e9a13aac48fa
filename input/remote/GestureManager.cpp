#include "inputhub/GestureManager.h"

#include <algorithm>

namespace Corvane {

int FGestureManager::registerListener(FGestureLisener* listener, GestureEventType) {
  const auto slot = std::ranges::find(listeners_, nullptr);
  // Every broadcast calls each listener, so a null one is refused.
  if (!listener || slot == listeners_.end()) return 0;
  *slot = listener;
  return 1;
}

int FGestureManager::unregisterListener(FGestureLisener* listener) {
  if (!listener || std::ranges::find(listeners_, listener) == listeners_.end()) return 0;
  // It may have been registered for several types, and is gone for them all.
  std::ranges::replace(listeners_, listener, nullptr);
  delete listener;
  return 1;
}

void FGestureManager::BroadCastListener(GestureEvent& event) {
  for (FGestureLisener* listener : listeners_) {
    if (listener) listener->OnGestureEvent(event);
  }
}

}  // namespace Corvane
