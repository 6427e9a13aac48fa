#include "game/PlayerInputRecord.h"

#include <optional>

#include "corvane/InputCommon.h"

namespace Corvane {
namespace {

struct ButtonSource {
  int Button;
  /// Its place in the engine's input.
  int Byte;
  std::optional<int> Key = std::nullopt;
};

/// In the order in which they act on the repeat timer.
constexpr ButtonSource kSources[] = {{0, 16, RK_Confirm},
                                     {1, 17, 0x2},
                                     {6, 22, RK_Previous},
                                     {7, 23, RK_Next},
                                     {2, 24, 0x40},
                                     {3, 25, RK_Recentre},
                                     {9, 18},
                                     {10, 19},
                                     {5, 20, 0x4},
                                     {4, 21, 0x8},
                                     {8, 26, 0x100}};

constexpr float kReleased = -1;
constexpr float kRepeatSeconds = 0.8f;

}  // namespace

void FPlayerInputRecord::SetKey(int key, bool down) {
  for (const ButtonSource& source : kSources) {
    if (source.Key == key) Buttons[source.Button] = down;
  }
}

void FPlayerInputRecord::Update(float seconds) {
  if (Player < 0 || Player >= kMaxPlayers) return;
  if (RepeatTimer >= kReleased) RepeatTimer -= seconds;
  for (const ButtonSource& source : kSources) {
    const int state = GWiiInput[Player].Bytes[source.Byte];
    if (Buttons[source.Button] && !state) RepeatTimer = kReleased;
    if (Buttons[source.Button] && state && RepeatTimer <= 0) RepeatTimer = kRepeatSeconds;
    Buttons[source.Button] = state;
  }
}

}  // namespace Corvane
