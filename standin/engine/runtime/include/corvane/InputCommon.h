#pragma once

#include <cstdint>

#include "corvane/EngineApi.h"
#include "corvane/Event.h"

namespace Corvane {

inline constexpr int kMaxPlayers = 4;

/// One player's controller, with its buttons in bytes 16 to 26.
struct FPlayerInput {
  std::uint8_t Bytes[240] = {};
};

/// By player. Only a host writes to it.
extern CORVANE_API FPlayerInput GWiiInput[kMaxPlayers];

/// Clicks of the A key, which is key 1 of a remote.
class CORVANE_API FInputCommon {
 public:
  /// Whether the player has pressed it since the last time that this was asked.
  static int GetAClicked(int player);

  static void OnControllerEvent(const FControllerEvent& event);
  static void Reset();
};

}  // namespace Corvane
