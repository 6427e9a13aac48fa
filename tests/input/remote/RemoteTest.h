#pragma once

#include <gmock/gmock.h>

#include "corvane/Clock.h"
#include "corvane/Root.h"
#include "inputhub/InputManager.h"
#include "inputhub/RemoteManager.h"
#include "support/Folders.h"

namespace test {

/// The input manager on the shipped channel file, which gives the receiver's first two remotes to
/// players 0 and 1, on a clock that only the test moves.
class RemoteTest : public testing::Test {
 protected:
  static constexpr float kStep = 0.02f;

  RemoteTest();
  ~RemoteTest() override;

  static Corvane::FRemoteManager& manager() { return *Corvane::GFRemoteManager; }
  static Corvane::FVirtualRemote& remote(int player = 0) { return *manager().GetRemote(player); }

  /// One sample from the receiver's first remote, as its plug-in passes it on.
  static void report(Corvane::FVector3 acceleration, Corvane::FVector3 rate = {}, int device = 0);
  /// Moves the clock and the input manager on.
  static void tick(float seconds = kStep);
  /// A report and a step, `count` times.
  static void hold(int count, Corvane::FVector3 acceleration, Corvane::FVector3 rate = {});

  static Corvane::SSensorData orientation(int player = 0);

  /// Every event that reaches the engine, from the remote side or elsewhere.
  std::vector<Corvane::FControllerEvent> keys_;

 private:
  Corvane::FConnection listening_;
};

}  // namespace test
