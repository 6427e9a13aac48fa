#pragma once

#include "corvane/Math.h"

namespace Corvane {

/// The cosine of the angle between two directions on the ground.
float Cos2D(float ax, float ay, float bx, float by);

/// Brings each angle into (-32768, 32768].
void NormalizeRotator(FRotator* rotator);

/// A remote's angle, in radians, as whole rotator units.
int RemoteAngleToUnits(float radians);

FMatrix RotationMatrixFromRotator(const FRotator& rotator);

/// The point that lies `share` of the way from `from` to `to`.
template <class Value>
Value Mix(const Value& from, const Value& to, float share) {
  return from + (to - from) * share;
}

/// Whether `value` lies in [low, high).
inline bool InRange(float value, float low, float high) {
  return value >= low && value < high;
}

}  // namespace Corvane
