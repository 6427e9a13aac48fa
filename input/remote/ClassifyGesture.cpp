#include "remote/GestureTracker.h"
#include "remote/Samples.h"

namespace Corvane {
namespace {

/// An angular rate beyond this is a flick of the wrist.
constexpr float kFastRate = 20;

/// The first samples of a capture say nothing of its direction.
constexpr std::int64_t kSettlingMs = 10;

/// The extremes of some values, and of 0.
struct FRange {
  void Include(float value) {
    min = std::min(min, value);
    max = std::max(max, value);
  }
  float Width() const { return max - min; }

  float min = 0, max = 0;
};

/// What a capture shows along one axis.
struct FAxisMotion {
  /// `direction` is the axis's share of the sample's direction, scaled to ±4.
  void Add(float force, float direction, float seconds) {
    const float weight = std::abs(direction * force);
    if (std::abs(force) > 0.5f) strength += weight;
    integral += weight * seconds;
    range.Include(force);
  }

  FRange range;
  float strength = 0;
  float integral = 0;
  /// The way that it first moved: 1, -1, or 0 for neither.
  int lead = 0;
};

float SecondsBetween(const SSensorData& from, const SSensorData& to) {
  return static_cast<float>(to.time - from.time) / 1000;
}

/// Whether the force along the remote shot up from below 0 and fell back within 100 ms.
bool HasDip(const TArray<SSensorData>& accel) {
  constexpr float kSteepSlope = 30;
  constexpr float kLowLevel = 0.2f;
  const SSensorData* start = nullptr;
  const SSensorData* end = nullptr;
  for (int i = 1; i < accel.Num(); ++i) {
    const SSensorData& before = accel[i - 1];
    const float slope = (accel[i].y - before.y) / SecondsBetween(before, accel[i]);
    if (!start) {
      if (slope > kSteepSlope && before.y < 0) start = &before;
    } else if (!end) {
      if (slope < -kSteepSlope && accel[i].y < kLowLevel) end = &accel[i];
    } else if (before.y < end->y) {
      end = &before;
    }
  }
  return end && std::abs(end->y - start->y) <= 2.5f && end->time - start->time < 100;
}

}  // namespace

void ClassifyGesture(const TArray<SSensorData>& accel, const TArray<SSensorData>& rate,
                     GestureEvent& event) {
  FRange turnX, turnZ;
  for (const SSensorData& sample : rate) {
    turnX.Include(sample.x);
    turnZ.Include(sample.z);
  }

  FAxisMotion x, z;
  float duration = 0, peak = 0;
  for (int i = 0; i < accel.Num(); ++i) {
    const FVector3 force = VectorOf(accel[i]);
    const FVector3 direction = 4 * force.SafeNormal();
    const float seconds = i > 0 ? SecondsBetween(accel[i - 1], accel[i]) : 0;
    x.Add(force.X, direction.X, seconds);
    z.Add(force.Z, direction.Z, seconds);
    duration += seconds;
    peak = std::max(peak, force.Size());
    if (accel[i].time - accel[0].time <= kSettlingMs) continue;
    if (x.lead == 0) x.lead = (force.X > 0) - (force.X < 0);
    if (z.lead == 0) z.lead = (force.Z > 1) - (force.Z < 0);
  }

  const bool ratesAgree = (turnZ.max >= kFastRate && turnZ.min <= -kFastRate) ||
                          (turnX.max <= kFastRate && turnX.min >= -kFastRate);
  const bool isHorizontal = x.range.Width() > z.range.Width() && x.strength > 0.8f * z.strength &&
                            !HasDip(accel) && ratesAgree;
  if (isHorizontal && x.lead != 0) {
    // The wrist's turn overrules the first force.
    const bool isClearlyNegative = x.lead < 0 && turnZ.max > kFastRate;
    x.lead = !isClearlyNegative && turnZ.min < -kFastRate ? 1 : -1;
    event.gesture =
        x.lead > 0 ? GestureEvent::kHorizontalPositive : GestureEvent::kHorizontalNegative;
  } else if (!isHorizontal && z.lead != 0) {
    event.gesture = z.lead > 0 ? GestureEvent::kVerticalPositive : GestureEvent::kVerticalNegative;
  }

  if (duration <= 0) return;
  const auto amount = [&](const FAxisMotion& axis) {
    return axis.range.Width() * axis.integral / duration * (axis.lead > 0 ? 1 : -1);
  };
  event.amount = {amount(x), amount(z)};
  event.peak = peak;
}

}  // namespace Corvane
