#include "camera/Camera.h"

#include "camera/CameraStates.h"
#include "common/States.h"
#include "corvane/Root.h"
#include "game/GameBaseBall.h"

namespace Corvane {
namespace {

constexpr TStateRow<CCamera> kStates[] = {
    {CS_Batter, &GState<FCarmeraState_Batter>},
    {CS_Looking, &GState<FCarmeraState_Looking>},
    {CS_ReadyFun, &GState<FCarmeraState_ReadyFun>},
    {CS_MatchTraceballNormal, &GState<FCarmeraState_MatchTraceballNormal>},
    {CS_None, &GState<FCarmeraState_None>}};

}  // namespace

void CCamera::InitCameraMachine() {
  Machine = std::make_unique<FCarmeraMachine>(this);
  SetCameraState(CS_None);
}

void CCamera::SetCameraState(int id) {
  SwitchState<CCamera>(Machine.get(), kStates, id, CameraState);
}

void CCamera::UpdateCamera(float seconds) {
  // The camera states steer the controller's camera: without one they have nothing to steer.
  if (!Controller) return;
  ViewLocation = Controller->GetCameraActor()->Location;
  ViewRotation = Controller->GetCameraActor()->Rotation;
  Machine->Update(seconds);
}

void CCamera::StartSceneViews() {
  GRoot.GetViewport()->MainView = 0;
  GetBaseballGame()->PlaySceneByTag(Scene::kStart);
}

void CCamera::EndSceneViews() {
  GRoot.GetViewport()->MainView = 1;
  Controller->Initialize(GetBaseballGame());
  Controller->SetFOV(kBatterFov);
}

}  // namespace Corvane
