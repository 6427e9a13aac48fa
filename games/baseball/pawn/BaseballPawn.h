#pragma once

#include "corvane/Pawn.h"
#include "corvane/StateMachine.h"
#include "pawn/Animations.h"
#include "pawn/Controllers.h"

namespace Corvane {

class ABaseBall;
class ABaseballBat;
class ARunningEmitter;

enum EPawnState : int { PS_None, PS_Idle, PS_Pitching = 3 };

enum EPawnRole : int {
  PR_None,
  PR_Batter,
  PR_Runner,
  PR_Pitcher,
  PR_Catcher,
  PR_Infielder,
  PR_Outfielder
};

enum EPitchKind : int { PK_Straight, PK_Level, PK_CurveLeft, PK_CurveRight };

enum EPitchLane : int { PL_Inside, PL_Middle, PL_Outside };

/// Runs a pawn's states.
class FPawnStateMachine : public TStateMachine<ABaseballPawn> {
 public:
  using TStateMachine::TStateMachine;
};

/// An actor that follows one of a pawn's bones.
struct FPawnAttach {
  AActor* Actor = nullptr;
  FString BoneName;
  FVector3 LocationOffset;
  FRotator RotationOffset;
  FVector3 ExtraVector;
};

/// A character on the field, whose role tells whether it bats, pitches, fields or runs.
class ABaseballPawn : public APlayerPawn {
 public:
  CORVANE_CLASS(ABaseballPawn)

  /// The player index of a pawn that no person plays.
  static constexpr int kNoPlayer = 4;

  FArchive& Serialize(FArchive& archive) override;
  void OnLoaded(FLevel* level) override;
  virtual void UpdatePawn(float seconds);

  void InitStateMachine();
  /// `id` is an `EPawnState`; any other is only stored.
  void SetPawnState(int id);
  bool IsHuman() const { return PlayerIndex < kNoPlayer; }

  // Character and role: PawnCharacter.cpp.
  int InitCharacter(int index, const wchar_t* mesh, const wchar_t* animationFile);
  /// Gives the pawn its home pose without moving it there.
  void SetRole(EPawnRole role);
  void ResetPawn();

  // What the pawn holds: PawnAttachments.cpp.
  void AddAttachment(AActor* actor, const FString& bone, const FVector3& locationOffset,
                     const FRotator& rotationOffset, const FVector3& extra = {});
  /// Gives 0 when the actor was not attached.
  int RemoveAttachment(AActor* actor);
  void SnapAttachments();
  void AttachBat();
  void AttachGlove(bool attach, bool catcherGlove);
  int DropCatcherGlove();
  /// Takes `ball` and puts `release` out of play; either may be null.
  void TakeBallInRightHand(ABaseBall* ball, ABaseBall* release);
  /// The glove of the hand that wears one.
  AActor*& WornGlove() { return GloveOnRight ? RightGlove : LeftGlove; }

  // Animations, the pitch and the swing: PawnAnimation.cpp.
  void PlayPawnAnim(const wchar_t* name, bool loop, float rate = 1, float blend = 0);
  void OnAnimNotify(int channel, FNameId sequence, const FString& notify) override;
  void OnAnimEnd(int channel, FNameId sequence) override;
  void PitchBall(ABaseBall* ball);
  void StartSwing(float swingValue);
  /// Puts the pawn and its bat at that frame of the swing.
  void PoseSwing(float frame);
  /// Lets a swing that has met the ball start back a little, and go on at half speed.
  void SlowSwing();
  void EndWaitPose();
  /// Forgets a swing that another animation has cut short.
  void AbandonSwing();

  // The head: PawnHead.cpp.
  /// Follows the ball with the head, or brings the head back to rest.
  void WatchBall(bool watch);
  void LookAtBall(const ABaseBall* ball);
  void ReturnHead();
  void TurnHeadTowards(const FVector3& target, float seconds);

  // Running: PawnRunning.cpp.
  void RunAlongPath(float seconds);
  void ArriveAtPathEnd();
  void FinishTurn();

  /// `UpdatePawn` does nothing until this is set.
  bool Active = false;
  float LastDeltaTime = 0;
  int PlayerIndex = kNoPlayer;
  std::unique_ptr<OControllerPawn> Controller;
  std::unique_ptr<FPawnStateMachine> StateMachine;
  int PawnState = PS_None;

  int CharacterChoice = -1;
  FString NameText;
  FString DisplayName;
  int Sex = 0, BodyType = 0;
  EPawnRole Role = PR_None;
  int RoleIndex = 0;
  FVector3 HomeLocation;
  FRotator HomeRotation;

  TArray<FPawnAttach> Attachments;
  AActor* LeftGlove = nullptr;
  AActor* RightGlove = nullptr;
  bool GloveOnRight = false;
  ABaseBall* HeldBall = nullptr;

  FString AnimName;
  EPawnAction AnimState = PA_None;
  bool OverhandPitch = true;
  /// The `EPitchKind` of the next pitch.
  int InputMode = PK_Straight;
  int PitchLane = PL_Middle;

  /// The power of the swing, from 0 to 100.
  float SwingValue = 0;
  /// The swing's frames at the last two ticks, and the one at which it met the ball.
  float PrevSwingFrame = 0, SwingFrame = 0, ContactFrame = 0;
  bool WaitingAfterSwing = false;
  /// How far the bat is, from 0 to 1, on its way from `SavedBatLocation` to the remote's pose.
  float BatBlend = 0;
  FVector3 SavedBatLocation;

  bool HeadTracking = false, HeadReturning = false;
  FRotator HeadRotation;
  /// The rotation last given by `TurnHeadTowards`.
  FRotator HeadLook;

  bool Running = false, Turning = false;
  /// Units a second.
  float RunSpeed = 0;
  TArray<FVector3> RunPath;
  FRotator TurnRotation;
  /// -1 once the runner is leaving the field.
  int BasesRun = 0;
  ARunningEmitter* RunEmitter = nullptr;
  bool CatchShown = false;
  bool CelebrateTimerOn = false;
  float CelebrateTime = 0;

 private:
  void LoadBody(int index);
  void LoadUniform(int index, const FString& mesh, const wchar_t* animationFile);
  void DressUp(int index);

  void UpdateAttachments(float seconds);
  void Snap(const FPawnAttach& attachment);
  void CarryBat(ABaseballBat& bat, const FPawnAttach& attachment, float seconds);
  void BlendBat(ABaseballBat& bat, const FVector3& handLocation, float seconds);

  void ReleaseBall();
  void EndSwing();
  void EndDive();

  void KickUpGrass();
  void StepTowards(const FVector3& way, const FVector3& step);
  void ReachPathPoint();
  void EndBaseRun();
  void SetRunDust(bool on);
  /// Puts the pawn on the ground below it, and gives what it stands on.
  FCheckResult StandOnGround();
};

/// Each moves the pawn's pitch lane by one, as far as there are lanes.
void PitchLaneUp(ABaseballPawn* pawn);
void PitchLaneDown(ABaseballPawn* pawn);

}  // namespace Corvane
