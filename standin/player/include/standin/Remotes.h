#pragma once

#include <array>

#include "corvane/Math.h"

namespace standin {

/// What one remote reports in one sample.
struct RemoteState {
  static constexpr int kConfirmKey = 0x1;

  /// Metres a second squared; at rest it is gravity.
  Corvane::FVector3 acceleration{0, 0, 9.8f};
  /// Radians a second.
  Corvane::FVector3 angularRate;
  /// The codes of the keys that are down, each of which is a bit.
  int keys = 0;
};

/// The way from the two players' remotes into inputhub.
class Remotes {
 public:
  virtual ~Remotes() = default;

  /// Returns once inputhub has the sample. Players count from 0.
  virtual void send(int player, const RemoteState& state) = 0;
};

/// Calls the remote manager as the receiver's plug-in would, without a device or a thread.
class DirectRemotes : public Remotes {
 public:
  void send(int player, const RemoteState& state) override;

 private:
  std::array<int, 2> keys_{};
};

}  // namespace standin
