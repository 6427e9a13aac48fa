#pragma once

#include <cstdint>

namespace Corvane {

/// One body as a depth camera sees it.
struct Skeletons {
  static constexpr int kJointCount = 21;

  struct Joint {
    float Value1 = 0;
    float Value2 = 0;
    /// Never travels in a command.
    std::int32_t Value3 = 0;
    bool Flag = false;

    bool operator==(const Joint&) const = default;
  };

  Joint Joints[kJointCount];

  bool operator==(const Skeletons&) const = default;
};

}  // namespace Corvane
