#pragma once

#include <cmath>
#include <stdexcept>

#include "standin/Remotes.h"
#include "standin/SimulatedReceiver.h"

namespace host {

/// Sends the remotes' samples the whole way: from a simulated receiver, through its wrapper library
/// and that library's thread, into inputhub. It must be plugged in before inputhub starts. Of the
/// keys it knows only the confirm key.
class ReceiverRemotes : public standin::Remotes {
 public:
  void send(int player, const standin::RemoteState& state) override {
    constexpr std::uint64_t kConfirmButton = 1 << 15;
    standin::ReceiverSample sample;
    sample.player = static_cast<std::uint16_t>(player + 1);
    sample.acceleration = scaled(state.acceleration, 1000 / 9.8f);
    sample.rate = scaled(state.angularRate, 1800 / 3.14f);
    if (state.keys & standin::RemoteState::kConfirmKey) sample.buttons = kConfirmButton;

    if (receiver_.openHandles() == 0)
      throw std::runtime_error("inputhub did not open the receiver");
    receiver_.sendSample(sample);
    // The game's clock stands still meanwhile, so a seed plays alike however busy the machine is.
    if (!receiver_.waitUntilRead()) throw std::runtime_error("the receiver's reports are not read");
  }

 private:
  static std::array<std::int16_t, 3> scaled(const Corvane::FVector3& vector, float factor) {
    const auto unit = [factor](float value) {
      return static_cast<std::int16_t>(std::lround(value * factor));
    };
    return {unit(vector.X), unit(vector.Y), unit(vector.Z)};
  }

  standin::SimulatedReceiver receiver_;
};

}  // namespace host
