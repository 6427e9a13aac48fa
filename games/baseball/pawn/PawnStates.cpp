#include "pawn/PawnStates.h"

#include <algorithm>
#include <cmath>

#include "bat/BaseballBat.h"
#include "common/Sounds.h"
#include "corvane/Level.h"
#include "game/GameBaseBall.h"
#include "inputhub/VirtualRemote.h"

namespace Corvane {
namespace {

/// Metres a second squared, along the remote.
constexpr float kSwingThreshold = 30;
constexpr float kFullPower = 100;

/// The power of a swing that the batter's remote shows now. Without one, the bat follows the
/// remote.
std::optional<float> DetectSwing(const FGameBaseBall& game) {
  const std::optional<SSensorData> a = game.GetBatterAcceleration();
  if (!a) return std::nullopt;
  if (std::abs(a->y) > kSwingThreshold) {
    return std::min((a->x * a->x + a->y * a->y + a->z * a->z) / 30, kFullPower);
  }
  ABaseballBat* bat = game.Actors.Bat;
  if (bat && !bat->RemoteBlendActive) {
    if (const std::optional<SSensorData> euler = game.GetBatterEuler()) bat->FollowRemote(*euler);
  }
  return std::nullopt;
}

}  // namespace

void FPawnState_Idle::Update(ABaseballPawn* pawn, float /*seconds*/) {
  FGameBaseBall& game = *GetBaseballGame();
  if (game.StateId == GS_MainMenu || game.StateId == GS_EndGame || GRoot.GetWorld()->Paused) return;
  if (!pawn->IsHuman() || pawn->Role != PR_Batter || pawn->AnimState != PA_ReadyToBat) return;
  const std::optional<float> power = DetectSwing(game);
  if (!power || game.SwingLocked) return;
  game.SetFrozen(false);
  Sound::Play(Sound::kSwing);
  pawn->StartSwing(*power);
}

}  // namespace Corvane
