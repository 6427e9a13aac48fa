#pragma once

#include <optional>

#include "inputhub/GestureManager.h"
#include "inputhub/RemoteTypes.h"

namespace Corvane {

class FVirtualRemote;

/// Fills in an end event's gesture, amount and peak from a capture of accelerations, in g and in
/// the world's frame, and of angular rates.
void ClassifyGesture(const TArray<SSensorData>& accel, const TArray<SSensorData>& rate,
                     GestureEvent& event);

/// Watches one remote for a quick thrust, captures the motion around it and announces what it was.
class FGestureTracker {
 public:
  explicit FGestureTracker(FVirtualRemote* owner) : owner_(owner) {}

  void Tick(float);

 private:
  /// One kind of sample: its last two seconds, and what has been captured of it.
  struct FTrack {
    void Remember(const SSensorData& sample);
    void BeginCapture(const SSensorData& sample);

    /// Gives true, and takes nothing, once the capture is full.
    bool Capture(const SSensorData& sample);

    TArray<SSensorData> history, capture;
  };

  bool IsThrusting(float force, float jerk);
  void StepCapture(bool isThrusting, const SSensorData& accel, const SSensorData& rate);
  void Announce(int kind);

  FVirtualRemote* owner_;
  FTrack accel_, rate_;
  SSensorData previous_;
  /// The lowest force of the thrust in progress.
  std::optional<float> thrustMinimum_;
  bool isCapturing_ = false;
  std::int64_t lastCaptureEnd_ = 0;
};

}  // namespace Corvane
