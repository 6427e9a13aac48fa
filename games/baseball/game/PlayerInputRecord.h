#pragma once

#include <array>

namespace Corvane {

/// The codes of the remote's keys that the game acts on.
enum ERemoteKey : int { RK_Confirm = 0x1, RK_Previous = 0x10, RK_Next = 0x20, RK_Recentre = 0x80 };

/// Which of one player's buttons are down.
struct FPlayerInputRecord {
  explicit FPlayerInputRecord(int player) : Player(player) {}

  /// A key that has no button changes nothing.
  void SetKey(int key, bool down);

  /// Takes the buttons from the engine's input of this player.
  void Update(float seconds);

  int Player;
  /// Seconds until a held button repeats; negative after a release.
  float RepeatTimer = -1;
  std::array<int, 11> Buttons{};
};

}  // namespace Corvane
