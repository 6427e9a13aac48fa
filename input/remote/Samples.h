#pragma once

#include <algorithm>
#include <cmath>
#include <limits>

#include "corvane/Math.h"
#include "inputhub/RemoteTypes.h"

namespace Corvane {

inline constexpr float kGravity = 9.8f;
inline constexpr float kPi = 3.1415927f;
inline constexpr float kDegreesPerRadian = 57.295776f;

inline FVector3 VectorOf(const SSensorData& sample) {
  return {sample.x, sample.y, sample.z};
}

inline SSensorData SampleOf(const FVector3& v, std::int64_t time) {
  return {v.X, v.Y, v.Z, time};
}

inline bool HasNaN(const SSensorData& s) {
  return std::isnan(s.x) || std::isnan(s.y) || std::isnan(s.z);
}

/// The sample, or no sample when one of its values is NaN.
inline SSensorData Validated(const SSensorData& sample) {
  return HasNaN(sample) ? SSensorData() : sample;
}

/// Cuts off the fraction of a number that came from outside, and so may be anything.
inline int Truncate(double value) {
  using Limits = std::numeric_limits<int>;
  return std::isnan(value)
             ? 0
             : static_cast<int>(std::clamp<double>(value, Limits::min(), Limits::max()));
}

inline float ToDegrees(float radians) {
  return radians * 180 / kPi;
}

inline int ToRotatorUnits(float degrees) {
  return Truncate(degrees * (kTurn / 360.0f));
}

}  // namespace Corvane
