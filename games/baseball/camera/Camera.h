#pragma once

#include "camera/Callbacks.h"
#include "corvane/StateMachine.h"

namespace Corvane {

class CCamera;

enum ECameraState : int {
  CS_Batter = 0,
  CS_Looking = 2,
  CS_ReadyFun = 3,
  CS_MatchTraceballNormal = 4,
  CS_None = 5
};

/// Runs the camera's states.
class FCarmeraMachine : public TStateMachine<CCamera> {
 public:
  using TStateMachine::TStateMachine;
};

/// Steers the engine's camera.
class CCamera {
 public:
  /// The field of view from behind the batter, in degrees.
  static constexpr float kBatterFov = 65;

  CCamera() { InitCameraMachine(); }
  CCamera(const CCamera&) = delete;
  CCamera& operator=(const CCamera&) = delete;

  void InitCameraMachine();
  /// `id` is an `ECameraState`; any other is only stored.
  void SetCameraState(int id);
  void UpdateCamera(float seconds);

  /// Gives the screen to the opening scene of a match, and takes it back.
  void StartSceneViews();
  void EndSceneViews();

  /// Null until the level is loaded.
  OCameraController* Controller = nullptr;
  IBaseballCameraCtrlCallBack CtrlCallBack;
  std::unique_ptr<FCarmeraMachine> Machine;
  int CameraState = CS_None;
  /// The camera's pose before the last update.
  FVector3 ViewLocation;
  FRotator ViewRotation;
};

}  // namespace Corvane
