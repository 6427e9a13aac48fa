#pragma once

#include "camera/Camera.h"

namespace Corvane {

class ABaseBall;

/// A way of steering the camera. All but `FCarmeraState_None` need its controller.
class FCarmeraState : public TState<CCamera> {};

/// Holds still.
class FCarmeraState_None : public FCarmeraState {};

/// The fixed view from behind the batter.
class FCarmeraState_Batter : public FCarmeraState {
 public:
  void Enter(CCamera* camera) override;
};

/// The opening scene of a training round.
class FCarmeraState_ReadyFun : public FCarmeraState {
 public:
  void Enter(CCamera* camera) override;
};

/// Follows a hit ball, in the modes in which its distance counts.
class FCarmeraState_Looking : public FCarmeraState {
 public:
  void Enter(CCamera* camera) override;
  void Update(CCamera* camera, float seconds) override;

 private:
  void Turn(ACamera& view, float seconds) const;
  void Move(ACamera& view, float seconds);

  float delay_ = 0;
  const ABaseBall* ball_ = nullptr;
  /// Where the camera heads for; chosen on its first move.
  std::optional<FVector3> target_;
};

/// Follows a match's hit ball from beside the field, or from behind the mound when it goes far.
class FCarmeraState_MatchTraceballNormal : public FCarmeraState {
 public:
  void Enter(CCamera* camera) override;
  void Update(CCamera* camera, float seconds) override;
};

}  // namespace Corvane
