#include <algorithm>

#include "ball/BaseBall.h"
#include "camera/Callbacks.h"
#include "common/Actors.h"
#include "common/Field.h"
#include "common/Sounds.h"
#include "flow/GameStates.h"
#include "game/GameBaseBall.h"
#include "pawn/BaseballPawn.h"
#include "scoring/GameLogicMatch.h"

namespace Corvane {
namespace {

/// The screen effect under which the teams come out, and its settings.
constexpr int kOpeningEffect = 3;
constexpr std::array<float, 6> kOpeningEffectSettings{0, 800, 128, 2048, 0.78f, 0.78f};

void SetPawnsState(FGameBaseBall& game, int id) {
  for (ABaseballPawn* pawn : {game.Batter, game.Pitcher}) {
    if (pawn) pawn->SetPawnState(id);
  }
}

}  // namespace

void FMatchStage::Update(FGameBaseBall* game, float seconds) {
  elapsed_ += seconds;
  if (elapsed_ > Length()) MoveOn(game);
}

void FFimbelGameState_MatchOpening::Enter(FGameBaseBall* game) {
  FMatchStage::Enter(game);
  Sound::Loop(Sound::kMatchCrowd);
  Sound::Loop(Sound::kIntroCheer);
  Sound::PlayOnce(Sound::kMatchIntroMusic);
  game->Camera.SetCameraState(CS_None);
  Place(&game->GetCameraActor(), {0, 0, -260}, {3500, -16384, 0});
  for (ABaseballPawn* pawn : {game->Batter, game->Pitcher}) {
    if (pawn) pawn->PlayPawnAnim(Anim::kOpening, false);
  }
  SetPawnsState(*game, PS_None);
  GRoot.GetViewport()->EnableShaderEffect(kOpeningEffect, kOpeningEffectSettings);
}

void FFimbelGameState_MatchOpening::Update(FGameBaseBall* game, float seconds) {
  constexpr float kCameraSpeed = 180;
  ACamera& camera = game->GetCameraActor();
  Place(&camera, camera.Location + FVector3(0, kCameraSpeed * seconds, 0));
  FMatchStage::Update(game, seconds);
}

void FFimbelGameState_MatchOpening::MoveOn(FGameBaseBall* game) {
  game->ChangeGameState(GS_PlayerRunintoCount);
}

void FFimbelGameState_MatchOpening::Exit(FGameBaseBall* game) {
  GRoot.GetViewport()->DisableShaderEffect(kOpeningEffect);
  SetPawnsState(*game, PS_Idle);
}

void FFimbelGameState_PlayerRunintoCount::Enter(FGameBaseBall* game) {
  FMatchStage::Enter(game);
  game->GetCameraActor().FOV = 90;
  game->PlaySceneByTag(Scene::kRunIn);
}

void FFimbelGameState_PlayerRunintoCount::MoveOn(FGameBaseBall* game) {
  game->ChangeGameState(GS_IntroBatter);
}

void FFimbelGameState_PlayerRunintoCount::Exit(FGameBaseBall* game) {
  ReleasePause(*game);
}

void FFimbelGameState_IntroBatter::Enter(FGameBaseBall* game) {
  FMatchStage::Enter(game);
  game->PlaySceneByTag(Scene::kStart);
  game->CameraController->SetFOV(90);
}

void FFimbelGameState_IntroBatter::MoveOn(FGameBaseBall* game) {
  game->ChangeGameState(GS_Ingame);
}

void FFimbelGameState_BaseRunning::Enter(FGameBaseBall* game) {
  FMatchStage::Enter(game);
  waited_ = false;
  ACamera& camera = game->GetCameraActor();
  Place(&camera, {-435, 4892.06f, 948.59f}, {60757, 49121, 0});
  camera.FOV = 70;
}

void FFimbelGameState_BaseRunning::MoveOn(FGameBaseBall* game) {
  if (const auto* match = game->GetLogic<FGameLogicMatch>()) {
    const int pitch = match->PitchNumber;
    const int halves = static_cast<int>(match->ScoreTable.size());
    // The pitch number is no bound on the table, which ends after the last half.
    int home = 0, visitors = 0;
    for (int half = 0; half < std::min(pitch, halves); ++half) {
      (half % 2 == 0 ? home : visitors) += match->ScoreTable[half];
    }
    // A last half that the second side leads takes one update longer.
    if (pitch == halves && visitors > home && !std::exchange(waited_, true)) return;
  }
  game->ChangeGameState(GS_IntroBatter);
}

void FFimbelGameState_BaseRunning::Exit(FGameBaseBall* game) {
  game->GetCameraActor().FOV = CCamera::kBatterFov;
  ReleasePause(*game);
}

void FFimbelGameState_MatchAfterHit::Enter(FGameBaseBall* game) {
  savedFov_ = game->GetCameraActor().FOV;
  const ABaseBall* ball = game->GameLogic->GetCurrentBall();
  if (ball && !ball->IsFoulBall()) Sound::Loop(Sound::kCheerHard);
  // The camera that already follows the ball keeps it until the ball is far or low.
  tracePending_ = game->Camera.CameraState == CS_Looking;
  if (!tracePending_) game->Camera.SetCameraState(CS_MatchTraceballNormal);
}

void FFimbelGameState_MatchAfterHit::Update(FGameBaseBall* game, float /*seconds*/) {
  constexpr float kFarAway = 6200;
  constexpr float kLow = -261.75f;
  ABaseBall* ball = game->GameLogic->GetCurrentBall();
  if (!ball) return;
  ball->ClassifyHitZone();
  if (!tracePending_) return;
  if ((ball->Location - Field::kHome).Size2D() > kFarAway || ball->GetTopPoint().Z < kLow) {
    game->Camera.SetCameraState(CS_MatchTraceballNormal);
    tracePending_ = false;
  }
}

void FFimbelGameState_MatchAfterHit::Exit(FGameBaseBall* game) {
  game->GetCameraActor().FOV = savedFov_;
  game->Camera.SetCameraState(CS_None);
  ReleasePause(*game);
}

}  // namespace Corvane
