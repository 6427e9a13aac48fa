#include "remote/GestureTracker.h"

#include "inputhub/RemoteManager.h"
#include "remote/Samples.h"

namespace Corvane {
namespace {

constexpr std::int64_t kHistoryMs = 2000;
constexpr std::int64_t kLeadInMs = 200;
constexpr std::int64_t kCaptureMs = 350;
constexpr std::int64_t kPauseMs = 250;

/// An acceleration in g, within ±4 and with a dead zone about 0.
FVector3 Normalised(const FVector3& acceleration) {
  const auto axis = [](float value) {
    const float force = std::clamp(value / kGravity, -4.0f, 4.0f);
    return std::abs(force) <= 0.1f ? 0 : force;
  };
  return {axis(acceleration.X), axis(acceleration.Y), axis(acceleration.Z)};
}

float TowardsZero(float value, float amount) {
  return value - std::clamp(value, -amount, amount);
}

}  // namespace

void FGestureTracker::Tick(float) {
  if (!owner_) return;
  SSensorData accel, rate, euler;
  owner_->GetCurData(&accel, &rate);
  owner_->GetCurEuler(&euler);
  const auto inWorld = [&](const SSensorData& sample) {
    FVector3 local = VectorOf(sample);
    return owner_->GravityLocalToWorld(euler, local);
  };
  const FVector3 force = Normalised(inWorld(accel) - FVector3(0, 0, kGravity));

  bool isThrusting = false;
  if (accel.time > previous_.time) {
    const float seconds = static_cast<float>(accel.time - previous_.time) / 1000;
    isThrusting = IsThrusting(Normalised(VectorOf(accel)).Y, (force.Y - previous_.y) / seconds);
    previous_ = SampleOf(force, accel.time);
  }

  const SSensorData damped{TowardsZero(force.X, 0.5f), TowardsZero(force.Y, 1),
                           TowardsZero(force.Z, 1), accel.time};
  const SSensorData turn = SampleOf(inWorld(rate), rate.time);
  StepCapture(isThrusting, damped, turn);
  accel_.Remember(damped);
  rate_.Remember(turn);
}

/// A thrust begins below -1.5 g, and ends once the force has come back far enough from its lowest.
bool FGestureTracker::IsThrusting(float force, float jerk) {
  if (!thrustMinimum_) {
    if (force < -1.5f && jerk < 0) thrustMinimum_ = force;
  } else {
    thrustMinimum_ = std::min(*thrustMinimum_, force);
    const float recovery = force > -1.2f ? 1 : 2;
    if (force - *thrustMinimum_ >= recovery) thrustMinimum_.reset();
  }
  return thrustMinimum_.has_value();
}

void FGestureTracker::StepCapture(bool isThrusting, const SSensorData& accel,
                                  const SSensorData& rate) {
  if (!isCapturing_) {
    if (!isThrusting || rate.time - lastCaptureEnd_ <= kPauseMs) return;
    accel_.BeginCapture(accel);
    rate_.BeginCapture(rate);
    isCapturing_ = true;
    Announce(GestureEvent::kBegan);
    return;
  }

  const bool isRateFull = rate_.Capture(rate);
  const bool isAccelFull = accel_.Capture(accel);
  if (!isRateFull || !isAccelFull) return;
  lastCaptureEnd_ = rate.time;
  isCapturing_ = false;
  Announce(GestureEvent::kEnded);
}

void FGestureTracker::Announce(int kind) {
  GestureEvent event;
  event.player = owner_->GetRemotePlayerID();
  event.kind = kind;
  if (kind == GestureEvent::kEnded) ClassifyGesture(accel_.capture, rate_.capture, event);
  if (GFRemoteManager) GFRemoteManager->BroadCastListener(event);
}

void FGestureTracker::FTrack::Remember(const SSensorData& sample) {
  history.RemoveIf([&](const SSensorData& old) {
    return old.time == sample.time || sample.time - old.time > kHistoryMs;
  });
  history.Add(sample);
}

void FGestureTracker::FTrack::BeginCapture(const SSensorData& sample) {
  capture.Empty();
  for (int i = 1; i < history.Num(); ++i) {
    if (sample.time - history[i].time < kLeadInMs) capture.Add(history[i]);
  }
  capture.Add(sample);
}

bool FGestureTracker::FTrack::Capture(const SSensorData& sample) {
  if (sample.time - capture[0].time > kCaptureMs) return true;
  if (sample.time != capture.Last().time) capture.Add(sample);
  return false;
}

}  // namespace Corvane
