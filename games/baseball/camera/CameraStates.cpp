#include "camera/CameraStates.h"

#include <algorithm>
#include <cmath>

#include "ball/BaseBall.h"
#include "common/Field.h"
#include "game/GameBaseBall.h"

namespace Corvane {
namespace {

/// The shorter turn from one yaw to another.
int YawBetween(int from, int to) {
  const int turn = (to % kTurn - from % kTurn) % kTurn;
  if (std::abs(turn) <= kTurn / 2) return turn;
  return turn < 0 ? turn + kTurn : turn - kTurn;
}

/// The point of the ball of the pitch in play that the camera looks at, if there is that ball.
std::optional<FVector3> TracedPoint() {
  const ABaseBall* ball = GetBaseballGame()->GameLogic->GetCurrentBall();
  if (!ball) return std::nullopt;
  return ball->GetTopPoint();
}

}  // namespace

void FCarmeraState_Batter::Enter(CCamera* camera) {
  camera->Controller->SetFOV(CCamera::kBatterFov);
  ACamera& view = *camera->Controller->GetCameraActor();
  view.Location = Field::kBatterViewLocation;
  view.Rotation = Field::kBatterViewRotation;
}

void FCarmeraState_ReadyFun::Enter(CCamera* camera) {
  FGameBaseBall& game = *GetBaseballGame();
  if (game.PlayMode != PM_Match) game.PlaySceneByTag(Scene::kStart);
  camera->Controller->SetFOV(80);
}

void FCarmeraState_MatchTraceballNormal::Enter(CCamera* camera) {
  constexpr float kFarAway = 6200;
  constexpr float kHeight = 1000.44f;
  camera->Controller->SetFOV(CCamera::kBatterFov);
  const ABaseBall* ball = GetBaseballGame()->GameLogic->GetCurrentBall();
  if (!ball) return;
  ACamera& view = *camera->Controller->GetCameraActor();
  if ((ball->Location - Field::kHome).Size2D() > kFarAway) {
    view.Location = {Field::kPitcherPlace.X, Field::kPitcherPlace.Y, kHeight};
  } else {
    // On the side of the field opposite the ball, a little behind the plate's line.
    const float x = Field::kHome.X > ball->Location.X ? 2458.86f : -3350;
    view.Location = {x, Field::kPlateLineY + 200, kHeight};
  }
  view.Rotation = (ball->GetTopPoint() - view.Location).ToRotator();
}

void FCarmeraState_MatchTraceballNormal::Update(CCamera* camera, float seconds) {
  constexpr float kNear = 500;
  constexpr float kSpeed = 1000;
  constexpr float kFarthest = 4555.35f;
  const std::optional<FVector3> point = TracedPoint();
  if (!point) return;
  ACamera& view = *camera->Controller->GetCameraActor();
  const FVector3 toBall = *point - view.Location;
  view.Rotation = toBall.ToRotator();
  if (toBall.Size() < kNear || (view.Location - Field::kHome).Size2D() > kFarthest) return;
  view.Location += toBall.SafeNormal() * kSpeed * seconds;
}

void FCarmeraState_Looking::Enter(CCamera*) {
  delay_ = 0.05f;
  ball_ = GetBaseballGame()->GameLogic->GetCurrentBall();
  target_.reset();
}

void FCarmeraState_Looking::Update(CCamera* camera, float seconds) {
  delay_ -= seconds;
  const EPlayMode mode = GetBaseballGame()->PlayMode;
  if (delay_ >= 0 || !ball_ || !(IsDistanceMode(mode) || mode == PM_Match)) return;
  ACamera& view = *camera->Controller->GetCameraActor();
  Turn(view, seconds);
  Move(view, seconds);
}

void FCarmeraState_Looking::Turn(ACamera& view, float seconds) const {
  constexpr int kAimBelowBall = 2000;
  const FRotator toBall = (ball_->Location - view.Location).ToRotator();
  view.Rotation.Yaw -= static_cast<int>(YawBetween(view.Rotation.Yaw, toBall.Yaw) * seconds / -0.2);

  // The camera's pitch is about one turn above the signed pitch towards the ball.
  int pitchError = toBall.Pitch - view.Rotation.Pitch - kAimBelowBall;
  if (pitchError < 0) pitchError += kTurn;
  const bool rising = ball_->Velocity.Z > 100;
  const auto step =
      static_cast<int>(rising ? pitchError * seconds / 0.4 : pitchError * seconds * 0.5);
  if (step > 50 && IsDistanceMode(GetBaseballGame()->PlayMode)) view.FOV += 0.5f;
  view.Rotation.Pitch += step;
  view.Rotation.Roll = toBall.Roll;
}

void FCarmeraState_Looking::Move(ACamera& view, float seconds) {
  if (!target_) {
    target_ = Field::kHome + (Field::kHome - ball_->Location).SafeNormal() * 260;
    target_->Z = Field::kGroundZ + 40;
    return;
  }
  const float fall = -ball_->Velocity.Z;
  const FVector3 step =
      fall > 0 ? FVector3(0, 0, std::min(5.0f, fall / 10)) : *target_ - view.Location;
  view.Location += step * seconds * 5;
}

}  // namespace Corvane
