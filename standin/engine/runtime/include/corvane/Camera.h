#pragma once

#include <array>
#include <cstdint>

#include "corvane/Actor.h"

namespace Corvane {

class FMiniGameCommon;

/// A point of view. The viewport lets go of it when it is destroyed.
class CORVANE_API ACamera : public AActor {
 public:
  CORVANE_CLASS(ACamera)

  ~ACamera() override;

  /// Degrees.
  float FOV = 90;
};

/// The screen.
class CORVANE_API FViewport {
 public:
  /// The view actor, or null.
  ACamera* GetCamera() const { return camera_; }
  void BindCamera(ACamera* camera) { camera_ = camera; }

  /// Drawing settings, which are only kept. `MainView` is 0 while inner views take the screen.
  int MainView = 1;
  int DrawShadows = 0;
  std::uint32_t ViewFlags = 0;

  /// A screen effect, which is only kept: the kind that is on (0 for none) and its six settings.
  void EnableShaderEffect(int kind, const std::array<float, 6>& settings) {
    ShaderEffect = kind;
    ShaderEffectSettings = settings;
  }
  void DisableShaderEffect(int kind) {
    if (ShaderEffect == kind) ShaderEffect = 0;
  }
  int ShaderEffect = 0;
  std::array<float, 6> ShaderEffectSettings{};

 private:
  ACamera* camera_ = nullptr;
};

/// Hears the named events of a camera's own moves. Cameras have none here, so it is not called.
class CORVANE_API ICameraCtrlCallBack {
 public:
  virtual ~ICameraCtrlCallBack() = default;
  virtual void OnCameraEvent(FNameId name) = 0;
};

/// Owns the camera that a game steers.
class CORVANE_API OCameraController : public OObject {
 public:
  CORVANE_CLASS(OCameraController)

  /// Binds the viewport to the camera.
  void Initialize(FMiniGameCommon* game);

  /// Never null.
  ACamera* GetCameraActor() { return &camera_; }
  float GetFOV() const { return camera_.FOV; }
  void SetFOV(float degrees) { camera_.FOV = degrees; }

 private:
  ACamera camera_;
};

}  // namespace Corvane
