#pragma once

#include "corvane/Camera.h"
#include "corvane/Scene.h"

namespace Corvane {

/// The tags of the level's scenes, which are also the names of the camera's events.
namespace Scene {
inline constexpr auto kGuide = L"SceneManager";
inline constexpr auto kOrbit = L"huanrao";
inline constexpr auto kStart = L"SceneStart";
inline constexpr auto kRunIn = L"gongshou";
inline constexpr auto kScorePlate = L"SceneViewScorePlate";
}  // namespace Scene

/// Moves a round on when one of the camera's own moves ends.
class IBaseballCameraCtrlCallBack : public ICameraCtrlCallBack {
 public:
  void OnCameraEvent(FNameId name) override;
};

/// Moves the game on when a scene of the level ends.
class ISceneCallback_Baseball : public ISceneCallback {
 public:
  void OnSceneFinished(ASceneManager* scene) override;
};

}  // namespace Corvane
