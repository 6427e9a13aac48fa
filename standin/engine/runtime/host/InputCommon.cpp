#include "corvane/InputCommon.h"

#include <algorithm>
#include <utility>

namespace Corvane {
namespace {

constexpr int kKeyA = 1;

bool clicked[kMaxPlayers];

bool IsPlayer(int player) {
  return player >= 0 && player < kMaxPlayers;
}

}  // namespace

FPlayerInput GWiiInput[kMaxPlayers];

int FInputCommon::GetAClicked(int player) {
  return IsPlayer(player) && std::exchange(clicked[player], false);
}

void FInputCommon::OnControllerEvent(const FControllerEvent& event) {
  if (event.Key == kKeyA && event.Action == KA_Press && IsPlayer(event.Player))
    clicked[event.Player] = true;
}

void FInputCommon::Reset() {
  std::ranges::fill(clicked, false);
  std::ranges::fill(GWiiInput, FPlayerInput());
}

}  // namespace Corvane
