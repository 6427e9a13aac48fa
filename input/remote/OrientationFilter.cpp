#include "remote/OrientationFilter.h"

#include "remote/Samples.h"

namespace Corvane {
namespace {

constexpr std::int64_t kMicrosecondsPerSecond = 1'000'000;

FVector3 InFilterFrame(const SSensorData& sample) {
  return {sample.y, -sample.x, sample.z};
}

FVector3 Cross(const FVector3& a, const FVector3& b) {
  return {a.Y * b.Z - a.Z * b.Y, a.Z * b.X - a.X * b.Z, a.X * b.Y - a.Y * b.X};
}

}  // namespace

void FOrientationFilter::Tune(std::int64_t intervalMicroseconds, float gain) {
  intervalMicroseconds_ = intervalMicroseconds;
  gain_ = gain;
}

bool FOrientationFilter::Update(const SSensorData& accel, const SSensorData& rate) {
  if (intervalMicroseconds_ > kMicrosecondsPerSecond) return true;
  const float dt = static_cast<float>(intervalMicroseconds_) / kMicrosecondsPerSecond;
  auto& [q0, q1, q2, q3, yaw, pitch, roll] = state_;

  const FVector3 measured = InFilterFrame(accel) / InFilterFrame(accel).Size();
  const FVector3 expected(2 * (q1 * q3 - q0 * q2), 2 * (q0 * q1 + q2 * q3),
                          1 - 2 * q1 * q1 - 2 * q2 * q2);
  // The gain is for one step, and so is not scaled by its length.
  const FVector3 h = gain_ * Cross(measured, expected) + 0.5f * dt * InFilterFrame(rate);

  const float r0 = q0 - h.X * q1 - h.Y * q2 - h.Z * q3;
  const float r1 = q1 + h.X * q0 + h.Z * q2 - h.Y * q3;
  const float r2 = q2 + h.Y * q0 - h.Z * q1 + h.X * q3;
  const float r3 = q3 + h.Z * q0 + h.Y * q1 - h.X * q2;
  const float length = std::sqrt(r0 * r0 + r1 * r1 + r2 * r2 + r3 * r3);
  q0 = r0 / length;
  q1 = r1 / length;
  q2 = r2 / length;
  q3 = r3 / length;

  pitch = -std::asin(2 * (q0 * q2 - q1 * q3));
  roll = std::atan2(q2 * q3 + q0 * q1, 0.5f - q1 * q1 - q2 * q2);
  yaw = -std::atan2(q1 * q2 + q0 * q3, 0.5f - q2 * q2 - q3 * q3);
  return !HasNaN(GetAngles(0));
}

}  // namespace Corvane
