#include "pawn/Controllers.h"

#include <algorithm>
#include <cstdlib>

#include "common/Random.h"
#include "game/GameBaseBall.h"
#include "inputhub/VirtualRemote.h"
#include "pawn/BaseballPawn.h"

namespace Corvane {

int OControllerPawn::Possess(ABaseballPawn* pawn) {
  UnPossess();
  if (!pawn) return 0;
  pawn->Controller.reset(this);
  Pawn = pawn;
  OnPossess();
  return 1;
}

int OControllerPawn::UnPossess() {
  if (!Pawn) return 0;
  // The pawn only lets go of its controller, which is this object.
  static_cast<void>(std::exchange(Pawn, nullptr)->Controller.release());
  OnUnPossess();
  return 1;
}

void OPitcherAIController::Tick(float seconds) {
  const FGameBaseBall& game = *GetBaseballGame();
  if (game.StateId != GS_Ingame) pitchDelay_.reset();
  if (!pitchDelay_) return;
  if (*pitchDelay_ >= 0) {
    *pitchDelay_ -= seconds;
    return;
  }
  pitchDelay_.reset();
  Pawn->PitchBall(game.GameLogic->GetCurrentBall());
}

bool OPitcherAIController::RollChance() {
  return RandomBelow(100) < 5;
}

void OPlayerController::OnPossess() {
  Input.emplace(Pawn->PlayerIndex);
}

void OPlayerController::Tick(float seconds) {
  if (Input) Input->Update(seconds);
  UpdateAimFromTilt();
}

FRotator OPlayerController::UpdateAimFromTilt() {
  constexpr float kFullTilt = kTurn * 0.25f * 0.4f;
  constexpr int kSteadiness = 80;
  const std::optional<SSensorData> sample = GetBaseballGame()->GetBatterAcceleration();
  if (!sample) return {};
  const auto limited = [](float value) { return std::clamp(value, -1.0f, 1.0f); };
  const float upright = limited(sample->z) + 0.1f < 0 ? -1 : 1;
  const FRotator aim(static_cast<int>((limited(sample->y) + 1) * upright * -kFullTilt),
                     static_cast<int>(limited(sample->x) * kFullTilt), 0);
  const FRotator change = aim - lastAim_;
  if (std::abs(change.Pitch) >= kSteadiness && std::abs(change.Yaw) >= kSteadiness) lastAim_ = aim;
  return lastAim_;
}

}  // namespace Corvane
