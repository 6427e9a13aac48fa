#include "bat/BodyAvoidance.h"

#include <cmath>

#include "common/Geometry.h"

namespace Corvane {
namespace {

/// The grip at rest, and at its furthest behind the batter.
constexpr float kRestY = 3706, kRestZ = -230;
constexpr float kBackY = 3776, kBackZ = -170;

constexpr float kLowBelowPitch = -0.35f;
constexpr float kDropAbovePitch = 0.04f;
constexpr float kBlendSeconds = 0.3f;

/// The yaws at which the curves start and end.
constexpr float kYawLimit = 4;
constexpr float kLowLeftStart = -1.9f, kLowLeftEnd = -2.1f, kLowRightStart = 2.9f;
constexpr float kHighLeftStart = -2.0f, kHighLeftEnd = -2.4f, kHighRightStart = 2.72f;

/// Each curve is a function of how far the yaw is past its start.
float LowY(float offset) {
  return 700 * offset - 1750 * offset * offset + kRestY;
}
float LowArc(float offset) {
  return 500 * offset - 1250 * offset * offset + kRestZ;
}
float HighArc(float offset) {
  return 250 * offset - 312.5f * offset * offset + kRestZ;
}
float LowZ(float offset) {
  return LowArc(offset) + offset / 0.2f * 10;
}
float HighZ(float offset) {
  return HighArc(offset) + offset / 0.4f * 10;
}

/// A remote that points upwards needs less of the lift.
float Dropped(float z, float pitch) {
  if (pitch < kDropAbovePitch) return z;
  return z - std::abs(z - kRestZ - 7) * (pitch - kDropAbovePitch);
}

}  // namespace

void FBodyAvoidance::Memory::Keep(const FVector3& location) {
  Y = location.Y;
  Z = location.Z;
}

FVector3 FBodyAvoidance::ComputeAvoidLocation(const FVector3& location, float yaw, float pitch,
                                              float seconds) {
  if (pitch < kLowBelowPitch) {
    branchLow_ = true;
    return SteerLow(location, yaw, pitch, seconds);
  }
  branchHigh_ = true;
  return SteerHigh(location, yaw, pitch, seconds);
}

FVector3 FBodyAvoidance::SteerLow(FVector3 at, float yaw, float pitch, float seconds) {
  if (InRange(yaw, -kYawLimit, kLowLeftStart)) {
    if (yaw >= kLowLeftEnd) {
      at = FollowLowCurve(at, kLowLeftStart - yaw, pitch, lowLeft_);
    } else {
      at = {at.X, kBackY, kBackZ};
      lowFarLeft_.Keep(at);
    }
    if (yaw >= kHighLeftStart) return at;
    const bool farLeft = yaw < kHighLeftEnd;
    if (const auto share = Advance(farLeft ? highFarLeft_ : highLeft_, branchHigh_, seconds)) {
      at.Y = Mix(kRestY, kBackY, *share);
      if (!farLeft) at.Z = Mix(highLeft_.Z, at.Z, *share);
    }
  } else if (InRange(yaw, kHighRightStart, kYawLimit)) {
    const bool onCurve = yaw >= kLowRightStart;
    if (onCurve) at = FollowLowCurve(at, yaw - kLowRightStart, pitch, lowRight_);
    if (firstZLow_ == 0) firstZLow_ = onCurve ? LowArc(yaw - kLowRightStart) : kRestZ;
    const auto share = Advance(highRight_, branchHigh_, seconds);
    if (!share) {
      firstZLow_ = 0;
    } else if (onCurve) {
      at.Y = (at.Y - highRight_.Y) * *share + kRestY;
      at.Z = Mix(highRight_.Z, firstZLow_, *share);
    } else {
      at.Z = highRight_.Z - std::abs(highRight_.Z - at.Z) * *share;
    }
  }
  return at;
}

FVector3 FBodyAvoidance::FollowLowCurve(FVector3 at, float offset, float pitch,
                                        Memory& memory) const {
  at = {at.X, LowY(offset), LowZ(offset)};
  memory.Keep(at);
  if (pitch < -0.7f && at.Z <= GroundZ) at.Z = GroundZ;
  return at;
}

FVector3 FBodyAvoidance::SteerHigh(FVector3 at, float yaw, float pitch, float seconds) {
  if (InRange(yaw, kHighLeftStart, kLowLeftStart)) {
    BlendUp(at, at.Z, lowLeft_, seconds);
  } else if (InRange(yaw, kHighLeftEnd, kHighLeftStart)) {
    const float curveZ = HighZ(kHighLeftStart - yaw);
    at.Z = Dropped(curveZ, pitch);
    highLeft_.Keep(at);
    BlendUp(at, curveZ, yaw >= kLowLeftEnd ? lowLeft_ : lowFarLeft_, seconds);
  } else if (InRange(yaw, -kYawLimit, kHighLeftEnd)) {
    at.Z = Dropped(kBackZ, pitch);
    highFarLeft_.Keep(at);
    BlendUp(at, kBackZ, lowFarLeft_, seconds);
  } else if (InRange(yaw, kHighRightStart, kYawLimit)) {
    const float curveZ = HighZ(yaw - kHighRightStart);
    at.Z = Dropped(curveZ, pitch);
    highRight_.Keep(at);
    if (yaw >= kLowRightStart) {
      BlendUp(at, curveZ, lowRight_, seconds);
    } else if (branchLow_) {
      riseTime_ += seconds;
      branchLow_ = riseTime_ < kBlendSeconds;
      if (branchLow_) at.Z = std::abs(curveZ - kRestZ) * (riseTime_ / kBlendSeconds) + kRestZ;
      if (!branchLow_) riseTime_ = 0;
    }
  }
  return at;
}

void FBodyAvoidance::BlendUp(FVector3& at, float targetZ, Memory& from, float seconds) {
  if (!branchLow_) return;
  if (const auto share = Advance(from, branchLow_, seconds)) {
    at.Y = Mix(from.Y, kRestY, *share);
    at.Z = Mix(from.Z, targetZ, *share);
  }
}

std::optional<float> FBodyAvoidance::Advance(Memory& from, bool& otherSetActive, float seconds) {
  from.Time += seconds;
  if (from.Time < kBlendSeconds && from.Y != 0 && otherSetActive) return from.Time / kBlendSeconds;
  from.Time = from.Y = 0;
  otherSetActive = false;
  return std::nullopt;
}

std::optional<FVector3> FBodyAvoidance::GetReturnTarget(const FVector3& location, float yaw,
                                                        float pitch) {
  constexpr float kLift = 10;
  const float x = location.X, y = location.Y;
  if (pitch < kLowBelowPitch) {
    if (!InRange(yaw, -kYawLimit, kLowLeftStart)) return std::nullopt;
    if (yaw < kLowLeftEnd) return FVector3(x, kBackY, kBackZ);
    return FVector3(x, LowY(kLowLeftStart - yaw), LowArc(kLowLeftStart - yaw) + kLift);
  }
  if (InRange(yaw, -kYawLimit, kHighLeftEnd)) return FVector3(x, y, kBackZ);
  if (InRange(yaw, kHighLeftEnd, kHighLeftStart))
    return FVector3(x, y, HighArc(kHighLeftStart - yaw) + kLift);
  if (InRange(yaw, kHighRightStart, kYawLimit))
    return FVector3(x, y, HighArc(yaw - kHighRightStart) + kLift);
  return std::nullopt;
}

}  // namespace Corvane
