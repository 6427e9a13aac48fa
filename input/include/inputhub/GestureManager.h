#pragma once

#include <array>
#include <cstdint>

#include "corvane/Math.h"
#include "inputhub/Api.h"

namespace Corvane {

/// A listener's own number for what it waits for. It filters nothing.
enum GestureEventType : std::int32_t {};

/// The start or the end of the third of a second that is captured around a quick thrust.
struct GestureEvent {
  enum { kBegan = 1, kEnded };
  enum {
    kNone = 0,
    kHorizontalNegative = 2,
    kHorizontalPositive,
    kVerticalPositive,
    kVerticalNegative
  };

  int player = 0;
  int kind = 0;

  // Only an end has these.
  int gesture = kNone;
  /// Signed: horizontal, and vertical.
  FVector2 amount;
  /// The largest acceleration, in g.
  float peak = 0;
};

/// Hears every player's gestures, on the game thread.
class INPUTHUB_API FGestureLisener {
 public:
  virtual ~FGestureLisener() = default;
  virtual void OnGestureEvent(GestureEvent& event) = 0;
};

/// Up to ten gesture listeners. For the game thread.
class INPUTHUB_API FGestureManager {
 public:
  /// 0 when there is no room.
  int registerListener(FGestureLisener* listener, GestureEventType type);

  /// Also deletes the listener, which the manager's own end does not. 0 when it is not registered.
  int unregisterListener(FGestureLisener* listener);

  void BroadCastListener(GestureEvent& event);

 private:
  std::array<FGestureLisener*, 10> listeners_{};
};

}  // namespace Corvane
