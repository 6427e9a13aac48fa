#include "pawn/PawnStates.h"

#include <algorithm>
#include <cmath>

#include "bat/BaseballBat.h"
#include "common/Field.h"
#include "common/Random.h"
#include "common/Sounds.h"
#include "corvane/Level.h"
#include "game/GameBaseBall.h"
#include "inputhub/VirtualRemote.h"
#include "scoring/GameLogicMatch.h"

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

float SquaredSize(const SSensorData& a) {
  return a.x * a.x + a.y * a.y + a.z * a.z;
}

void Bat(FGameBaseBall& game, ABaseballPawn& pawn) {
  const std::optional<float> power = DetectSwing(game);
  if (!power || game.SwingLocked) return;
  game.SetFrozen(false);
  Sound::Play(Sound::kSwing);
  pawn.StartSwing(*power);
}

/// Moves the lane by the keys held, which point the other way when seen from the mound.
void AimPitch(const FGameBaseBall& game, ABaseballPawn& pawn) {
  const auto* controller = dynamic_cast<const OPlayerController*>(pawn.Controller.get());
  if (!controller || !controller->Input) return;
  const std::array<int, 11>& keys = controller->Input->Buttons;
  const bool first = keys[6] != 0, second = keys[7] != 0;
  if (!first && !second) return;
  const FVector3& camera = game.GetCameraActor().Location;
  const bool fromBatter = std::abs(camera.X - Field::kBatterViewLocation.X) <= 1 &&
                          std::abs(camera.Y - Field::kBatterViewLocation.Y) <= 1;
  if (first == fromBatter) {
    PitchLaneUp(&pawn);
  } else {
    PitchLaneDown(&pawn);
  }
}

/// The kind of pitch that the two pitch keys of the player's record choose.
int ChosenPitchKind(const FGameBaseBall& game, int player) {
  if (player < 0 || player >= static_cast<int>(game.KeyStates.size())) return PK_Straight;
  const std::array<int, 11>& keys = game.KeyStates[player].Buttons;
  const bool first = keys[0] != 0, second = keys[1] != 0;
  if (first && second) return PK_Level;
  if (first) return PK_CurveRight;
  return second ? PK_CurveLeft : PK_Straight;
}

void Pitch(FGameBaseBall& game, ABaseballPawn& pawn) {
  // Metres a second squared, squared.
  constexpr float kThrow = 6;
  const auto* match = game.GetLogic<FGameLogicMatch>();
  if (!match || match->PitchingBlock) return;
  AimPitch(game, pawn);
  const std::optional<SSensorData> a = game.GetBatterAcceleration();
  if (!a || SquaredSize(*a) <= kThrow || pawn.AnimState != PA_ReadyToPitch) return;
  pawn.InputMode = ChosenPitchKind(game, pawn.PlayerIndex);
  pawn.SetPawnState(PS_Pitching);
}

}  // namespace

void FPawnState_Idle::Update(ABaseballPawn* pawn, float /*seconds*/) {
  FGameBaseBall& game = *GetBaseballGame();
  if (game.StateId == GS_MainMenu || game.StateId == GS_EndGame || GRoot.GetWorld()->Paused) return;
  if (!pawn->IsHuman()) return;
  if (pawn->Role == PR_Batter && pawn->AnimState == PA_ReadyToBat) Bat(game, *pawn);
  if (pawn->Role == PR_Pitcher && game.PlayMode == PM_Match && game.StateId == GS_Ingame) {
    Pitch(game, *pawn);
  }
}

void FPawnState_Pitching::Enter(ABaseballPawn* pawn) {
  pawn->PitchBall(GetBaseballGame()->GameLogic->GetCurrentBall());
  power_ = 0;
  elapsed_ = 0;
}

void FPawnState_Pitching::Update(ABaseballPawn* pawn, float seconds) {
  constexpr float kFeltSeconds = 0.3f;
  // Metres a second squared, squared.
  constexpr float kFelt = 3;
  elapsed_ += seconds;
  if (elapsed_ >= kFeltSeconds) return pawn->SetPawnState(PS_Idle);
  float sum = 0;
  int count = 0;
  for (const SSensorData& sample : GetBaseballGame()->GetBatterAccelerations()) {
    const float size = SquaredSize(sample);
    if (size <= kFelt) continue;
    sum += size;
    ++count;
  }
  if (count > 0) power_ = std::max(power_, sum / count);
}

void FPawnState_Pitching::Exit(ABaseballPawn* pawn) {
  constexpr float kStrongest = 21;
  constexpr float kWeakest = 6;
  power_ = std::min(kStrongest, power_ - kWeakest);
  float speed = 0;
  if (pawn->InputMode == PK_Straight) {
    speed = power_ * 50 + 2000 + static_cast<float>(RandomBelow(50) - 25);
  } else if (pawn->InputMode >= PK_Level && pawn->InputMode <= PK_CurveRight) {
    speed = power_ * 45 + 1800 + static_cast<float>(RandomBelow(40) - 20);
  }
  GetBaseballGame()->GameLogic->PitchSpeed = speed;
}

}  // namespace Corvane
