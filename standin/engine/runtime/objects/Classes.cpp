#include "corvane/Camera.h"
#include "corvane/Effects.h"
#include "corvane/Pawn.h"
#include "corvane/Property.h"
#include "corvane/Scene.h"
#include "corvane/Window.h"

namespace Corvane {

FClass OObject::StaticClass{L"OObject", sizeof(OObject), [] { return new OObject(); }, nullptr};

CORVANE_DEFINE_CLASS(OCameraController, OObject)
CORVANE_DEFINE_CLASS(OMaterial, OObject)
CORVANE_DEFINE_CLASS(OTexture, OMaterial)
CORVANE_DEFINE_CLASS(PPrimitive, OObject)
CORVANE_DEFINE_CLASS(PSkeletalMesh, PPrimitive)

CORVANE_DEFINE_CLASS(FProperty, OObject)
CORVANE_DEFINE_CLASS(FEnumProperty, FProperty)
CORVANE_DEFINE_CLASS(FStructProperty, FProperty)
CORVANE_DEFINE_CLASS(FCategoryProperty, FStructProperty)
CORVANE_DEFINE_CLASS(FActorProperty, FStructProperty)

CORVANE_DEFINE_CLASS(AActor, OObject)
CORVANE_DEFINE_CLASS(AStaticMesh, AActor)
CORVANE_DEFINE_CLASS(AGameInfoBase, AActor)
CORVANE_DEFINE_CLASS(AProjector, AActor)
CORVANE_DEFINE_CLASS(AEmitter, AActor)
CORVANE_DEFINE_CLASS(AXTracer, AActor)
CORVANE_DEFINE_CLASS(ACamera, AActor)
CORVANE_DEFINE_CLASS(ASceneManager, AActor)
CORVANE_DEFINE_CLASS(AInterpolationPoint, AActor)
CORVANE_DEFINE_CLASS(AComponentActor, AActor)
CORVANE_DEFINE_CLASS(APawn, AComponentActor)
CORVANE_DEFINE_CLASS(APlayerPawn, APawn)

CORVANE_DEFINE_CLASS(WWindow, OObject)
CORVANE_DEFINE_CLASS(WPanel, WWindow)
CORVANE_DEFINE_CLASS(WDialog, WPanel)
CORVANE_DEFINE_CLASS(WAnimImage, WWindow)
CORVANE_DEFINE_CLASS(WMainmenuPage, WPanel)

}  // namespace Corvane
