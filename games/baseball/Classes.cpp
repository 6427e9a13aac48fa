#include "ball/BaseBall.h"
#include "ball/Companions.h"
#include "bat/BaseballBat.h"
#include "hud/BS4MatchDialog.h"
#include "hud/Windows.h"
#include "pawn/BaseballPawn.h"
#include "props/Props.h"
#include "props/RunningEmitter.h"

/// The classes that level and GUI files can name. They are in the engine's list while the module is
/// loaded, the last one first.
namespace Corvane {

CORVANE_DEFINE_CLASS(Aarrow, AStaticMesh)
CORVANE_DEFINE_CLASS(ABallShadow, AActor)
CORVANE_DEFINE_CLASS(ABallTracerEmitter, AEmitter)
CORVANE_DEFINE_CLASS(ABarTracer, AXTracer)
CORVANE_DEFINE_CLASS(ABaseBall, AActor)
CORVANE_DEFINE_CLASS(ABaseballBat, AActor)
CORVANE_DEFINE_CLASS(AVirtualBaseballBat, AActor)
CORVANE_DEFINE_CLASS(ABaseballGlove, AActor)
CORVANE_DEFINE_CLASS(ABaseballHand, AActor)
CORVANE_DEFINE_CLASS(ABaseballPawn, APlayerPawn)
CORVANE_DEFINE_CLASS(ARunningEmitter, AEmitter)
CORVANE_DEFINE_CLASS(FRunningEmitterProperty, FActorProperty)
CORVANE_DEFINE_CLASS(AScorePlate, AStaticMesh)
CORVANE_DEFINE_CLASS(WBaseballPanel, WPanel)
CORVANE_DEFINE_CLASS(WBaseBallAnimImage, WAnimImage)
CORVANE_DEFINE_CLASS(WBS4MatchDialog, WDialog)
CORVANE_DEFINE_CLASS(WMainmneuSelectOneTwo, WMainmenuPage)
CORVANE_DEFINE_CLASS(WMainmenuSelectMode, WMainmenuPage)
CORVANE_DEFINE_CLASS(WMainmenuHelpSelectMode, WMainmenuPage)
CORVANE_DEFINE_CLASS(OAIController, OControllerPawn)
CORVANE_DEFINE_CLASS(OControllerPawn, OObject)
// To the engine this one is not an `OAIController`.
CORVANE_DEFINE_CLASS(OPitcherAIController, OControllerPawn)
CORVANE_DEFINE_CLASS(OPlayerController, OAIController)

}  // namespace Corvane
