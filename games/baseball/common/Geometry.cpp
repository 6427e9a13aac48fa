#include "common/Geometry.h"

#include <cmath>
#include <initializer_list>

namespace Corvane {

float Cos2D(float ax, float ay, float bx, float by) {
  return (bx * ax + by * ay) / (std::sqrt(bx * bx + by * by) * std::sqrt(ax * ax + ay * ay));
}

void NormalizeRotator(FRotator* rotator) {
  for (std::int32_t* angle : {&rotator->Pitch, &rotator->Yaw, &rotator->Roll}) {
    *angle &= kTurn - 1;
    if (*angle > kTurn / 2) *angle -= kTurn;
  }
}

int RemoteAngleToUnits(float radians) {
  // The feel of the bat is tuned to this rounding of pi.
  constexpr double kPi = 3.14;
  return static_cast<int>(radians * 180.0f / kPi * kTurn / 360);
}

FMatrix RotationMatrixFromRotator(const FRotator& rotator) {
  return rotator.ToMatrix();
}

}  // namespace Corvane
