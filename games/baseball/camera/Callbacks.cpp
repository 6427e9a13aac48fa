#include "camera/Callbacks.h"

#include "common/Text.h"
#include "game/GameBaseBall.h"

namespace Corvane {
namespace {

void PitchAfterScorePlate(FGameBaseBall& game, float delay) {
  game.RequestPitch(delay);
  game.Camera.SetCameraState(CS_Batter);
}

}  // namespace

void IBaseballCameraCtrlCallBack::OnCameraEvent(FNameId name) {
  FGameBaseBall* game = GetBaseballGame();
  if (!game || game->StateId != GS_Ingame) return;
  if (name == FNameHash::Find(Scene::kStart)) game->CameraController->SetFOV(75);
  if (name == FNameHash::Find(Scene::kScorePlate)) PitchAfterScorePlate(*game, 0);
  if (name == FNameHash::Find(Scene::kOrbit)) game->PlaySceneByTag(Scene::kOrbit);
}

void ISceneCallback_Baseball::OnSceneFinished(ASceneManager* scene) {
  FGameBaseBall* game = GetBaseballGame();
  if (!game || !scene) return;
  const FString& tag = scene->GetActorTagString();
  if (SameText(tag, Scene::kScorePlate)) PitchAfterScorePlate(*game, 0.5f);
  if (SameText(tag, Scene::kOrbit) && game->StateId == GS_Guide)
    game->PlaySceneByTag(Scene::kOrbit);
}

}  // namespace Corvane
