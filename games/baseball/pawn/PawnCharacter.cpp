#include "common/Actors.h"
#include "common/Field.h"
#include "corvane/GameShare.h"
#include "corvane/Resources.h"
#include "corvane/Root.h"
#include "pawn/BaseballPawn.h"
#include "pawn/Characters.h"

namespace Corvane {
namespace {

constexpr auto kCharacterFolder = L"Common\\Character\\";
constexpr auto kTextureFolder = L"Common\\Texture\\";

/// The edition in which players dress their characters.
constexpr int kDressUpEdition = 5;

struct Uniform {
  const wchar_t* Mesh;
  const wchar_t* Skin;
};

Uniform UniformOf(int character) {
  if (character == 0 || character == 3 || character == 5) {
    return {L"QF_body_baseball_pawn01", L"NewAddTexture*\\QF_body_heiyundongfu.OTexture"};
  }
  return {L"QF_body_lvyundongfu", L"NewAddTexture*\\T_body_lvyundongfu_skin01.OTexture"};
}

struct Post {
  EPawnRole Role;
  FVector3 Location;
  FRotator Facing;
};

constexpr Post kPosts[] = {
    {PR_Pitcher, Field::kPitcherPlace, Field::kPitcherFacing},
    {PR_Catcher, {-446.58f, Field::kPlateLineY, Field::kGroundZ}, {0, -16360, 0}},
    {PR_Infielder, {1311.2f, 1445.44f, Field::kGroundZ}, {0, 22976, 0}},
    {PR_Outfielder, {3280.18f, -2478.09f, Field::kGroundZ}, {0, 26448, 0}}};

template <class Resource>
Resource* Load(const FString& path) {
  return Cast<Resource>(_appLoadObjectFromFile(GRoot.GetObjectCache(), path));
}

}  // namespace

FString GetBatterMesh(int character) {
  return FString(kCharacterFolder) + L"baseballskeletalmesh*\\" + UniformOf(character).Mesh;
}

int ABaseballPawn::InitCharacter(int index, const wchar_t* mesh, const wchar_t* animationFile) {
  LoadBody(index);
  if (index >= kCharacterCount) return 1;
  LoadUniform(index, mesh, animationFile);
  Cylinder = {45, 150, 1};
  if (GRoot.GetNolviaProduct() == kDressUpEdition) DressUp(index);
  return 1;
}

void ABaseballPawn::LoadBody(int index) {
  const wchar_t* package = GRoot.GetNolviaProduct() == kDressUpEdition ? L"PawnsVer5" : L"Pawns";
  LoadFromFile(FString::Printf(L"Common\\%s*APlayerPawn%d.APlayerPawn", package, index));
  AddtoLevel(&ActiveLevel());
  LightLimit = 16;
  GetMeshInstance()->Brightness = 70;
  HeadPicture = Load<OTexture>(FString(kCharacterFolder) + L"T_new_body*\\DefaultHeadPic.OTexture");
  BuildAnimations();
  CharacterIndex = index;
  if (const CharacterInfo* info = appGetGameShare()->Pawns.GetCharacterInfo(index)) {
    Sex = info->Sex;
    BodyType = info->BodyType;
  }
}

void ABaseballPawn::LoadUniform(int index, const FString& mesh, const wchar_t* animationFile) {
  // The running animation is carried over to the new mesh.
  FSkeletalMeshInstance& body = *GetMeshInstance();
  body.SetAnimRate(0, 0);
  const float frame = body.GetAnimFrame(0, 0);
  const FString sequence = body.GetAnimSeqName(0);
  SetPawnComponent(0, Load<PSkeletalMesh>(mesh + L".PSkeletalMesh"));
  TakeEffectEdit();
  LoadAnimationFromFile(animationFile);
  if (!sequence.IsEmpty()) {
    PlayAnim(0, sequence);
    SetAnimFrame(0, frame);
  }
  SetBodySkin(Load<OMaterial>(FString(kTextureFolder) + UniformOf(index).Skin));
}

void ABaseballPawn::DressUp(int index) {
  const FGameShare& share = *appGetGameShare();
  for (const int type : {9, 2, 3, 11, 4}) {
    share.Pawns.InitPawnDressUp(type, this, share.Account.GetDressItem(index, type));
  }
  for (const int clothes : {1, 2}) {
    if (FPawnComponent* component = GetComponent(clothes)) component->DepthBias = -4;
  }
}

void ABaseballPawn::SetRole(EPawnRole role) {
  if (Role == PR_Catcher) DropCatcherGlove();
  Role = role;
  RoleIndex = 0;
  if (role == PR_Batter) return;
  HomeLocation = {};
  AnimState = PA_None;
  for (const Post& post : kPosts) {
    if (post.Role != role) continue;
    HomeLocation = post.Location;
    HomeRotation = post.Facing;
  }
  if (role == PR_Pitcher && LeftGlove) LeftGlove->DrawScale = FVector3(1.1f, 1.1f, 1.1f);
}

void ABaseballPawn::ResetPawn() {
  HeadLook = {};
  PlayPawnAnim(Anim::kBatterIdle, false, 0);
  Park(this);
  PlayerIndex = kNoPlayer;
  Role = PR_None;
  Active = WaitingAfterSwing = HeadReturning = false;
  RunPath.Empty();
}

}  // namespace Corvane
