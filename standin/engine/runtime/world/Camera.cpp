#include "corvane/Camera.h"

#include "corvane/Root.h"

namespace Corvane {

ACamera::~ACamera() {
  FViewport* viewport = GRoot.GetViewport();
  if (viewport && viewport->GetCamera() == this) viewport->BindCamera(nullptr);
}

void OCameraController::Initialize(FMiniGameCommon*) {
  if (FViewport* viewport = GRoot.GetViewport()) viewport->BindCamera(&camera_);
}

}  // namespace Corvane
