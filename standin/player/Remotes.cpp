#include "standin/Remotes.h"

#include <limits>
#include <utility>

#include "inputhub/RemoteManager.h"

namespace standin {

void DirectRemotes::send(int player, const RemoteState& state) {
  constexpr int kReceiverType = 12;
  constexpr int kLastKey = 0x200;
  // Without angles of the remote's own, inputhub works its orientation out.
  constexpr float kNoAngle = std::numeric_limits<float>::quiet_NaN();
  Corvane::FRemoteManager& manager = *Corvane::GFRemoteManager;
  const int changed = std::exchange(keys_.at(player), state.keys) ^ state.keys;
  for (int key = 1; key <= kLastKey; key *= 2) {
    if (changed & key) manager.OnKeyEventFromJava(kReceiverType, player, !(state.keys & key), key);
  }
  const Corvane::FVector3& a = state.acceleration;
  const Corvane::FVector3& g = state.angularRate;
  manager.OnSensorChangeFromJava(kReceiverType, player, a.X, a.Y, a.Z, 0, g.X, g.Y, g.Z, 0, {},
                                 kNoAngle, kNoAngle, kNoAngle, 0);
}

}  // namespace standin
