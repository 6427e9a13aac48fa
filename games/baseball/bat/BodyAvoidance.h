#pragma once

#include <optional>

#include "corvane/Math.h"

namespace Corvane {

/// The curves along which the bat slides round the batter when the remote points it into the body.
/// There is a low and a high set, by the remote's pitch, and a change between them is blended.
/// The figures are those of the batter's box; angles are the remote's, in radians.
class FBodyAvoidance {
 public:
  /// Where a bat at `location` goes instead.
  FVector3 ComputeAvoidLocation(const FVector3& location, float yaw, float pitch, float seconds);

  /// Where a bat that returns from a swing heads for; nothing when it would not meet the body.
  static std::optional<FVector3> GetReturnTarget(const FVector3& location, float yaw, float pitch);

  /// The height to which the bat was last lifted off the ground.
  float GroundZ = 0;

 private:
  /// Where the bat last was on one curve, and for how long it has been blending away from there.
  struct Memory {
    void Keep(const FVector3& location);

    /// 0 while nothing is kept.
    float Y = 0;
    float Z = 0;
    float Time = 0;
  };

  FVector3 SteerLow(FVector3 at, float yaw, float pitch, float seconds);
  FVector3 SteerHigh(FVector3 at, float yaw, float pitch, float seconds);
  FVector3 FollowLowCurve(FVector3 at, float offset, float pitch, Memory& memory) const;
  void BlendUp(FVector3& at, float targetZ, Memory& from, float seconds);

  /// The progress of a blend from the other set of curves, or nothing when it is over.
  static std::optional<float> Advance(Memory& from, bool& otherSetActive, float seconds);

  Memory lowLeft_, lowFarLeft_, lowRight_;
  Memory highLeft_, highFarLeft_, highRight_;
  /// Seconds of the rise on the right where no low curve was followed.
  float riseTime_ = 0;
  /// Where the descent on the right ends; 0 while there is none.
  float firstZLow_ = 0;
  bool branchLow_ = false;
  bool branchHigh_ = false;
};

}  // namespace Corvane
