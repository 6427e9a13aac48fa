#pragma once

#include "inputhub/RemoteTypes.h"

namespace Corvane {

/// Follows a remote's orientation by its angular rate, and pulls it towards the measured gravity.
class FOrientationFilter {
 public:
  void Tune(std::int64_t intervalMicroseconds, float gain);
  void Reset() { state_ = {}; }

  /// Takes one step. False when the angles have become NaN, as they do without any acceleration.
  bool Update(const SSensorData& accel, const SSensorData& rate);

  /// Yaw, pitch and roll, as a sample of that time.
  SSensorData GetAngles(std::int64_t time) const {
    return {state_.yaw, state_.pitch, state_.roll, time};
  }

 private:
  struct State {
    float q0 = 1, q1 = 0, q2 = 0, q3 = 0;
    float yaw = 0, pitch = 0, roll = 0;
  };

  State state_;
  std::int64_t intervalMicroseconds_ = 20000;
  float gain_ = 0.005f;
};

}  // namespace Corvane
