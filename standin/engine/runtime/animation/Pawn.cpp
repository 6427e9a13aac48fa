#include "corvane/Pawn.h"

#include <algorithm>

#include "corvane/GameShare.h"
#include "corvane/Level.h"
#include "corvane/Root.h"

namespace Corvane {
namespace {

// A pawn faces along X, so what it holds in front of it is clear of this.
constexpr FBox kTrunk{{-55, -25, 0}, {-15, 25, 150}};

template <class Resource>
struct TNamed : Resource {
  explicit TNamed(const FString& name) { this->SetName(name); }
};

TNamed<OMaterial> trunkMaterial(L"PawnSkin");
TNamed<PPrimitive> trunkMesh(L"PawnBody");

}  // namespace

APawn::APawn() {
  DrawScale = FVector3(1, 1, 1);
  Shape = {CK_Pawn, kTrunk, &trunkMaterial, &trunkMesh};
}

int APawn::LoadAnimationFromFile(const FString& path) {
  // A package is a folder here.
  std::wstring file(path.View());
  std::ranges::replace(file, L'*', L'\\');
  return mesh_.LoadAnimations(GRoot.GetFileManager()->GetDataRootDir() + file);
}

void APawn::GetAttachmentLocRot(const FString& bone, FVector3& location, FRotator& rotation,
                                const FVector3& locationOffset, const FRotator& rotationOffset,
                                const FVector3& worldOffset) const {
  const FCoords offset{locationOffset, FQuaternion::StaticFromRotator(rotationOffset)};
  const FCoords pose = offset.Within(mesh_.GetBoneCoords(bone));
  location = pose.Origin + worldOffset;
  rotation = pose.Rotation.ToRotator();
}

FString APawn::GetNickName() const {
  const FGameShare* share = appGetGameShare();
  const CharacterInfo* character = share ? share->Pawns.GetCharacterInfo(CharacterIndex) : nullptr;
  return character ? character->Name : FString();
}

int APawn::LoadFromFile(const FString& path) {
  BodyFile = path;
  return 1;
}

void APawn::SetPawnComponent(int index, PSkeletalMesh* mesh) {
  if (FPawnComponent* component = GetComponent(index)) component->Mesh = mesh;
}

FPawnComponent* APawn::GetComponent(int index) {
  return index >= 0 && index < kComponentCount ? &components_[index] : nullptr;
}

void APlayerPawn::AddtoLevel(FLevel* level) {
  if (level) level->AddActor(this);
}

int APlayerPawn::InitPawnByIndex(int character, const FString& animationPath) {
  CharacterIndex = character;
  if (FWorld* world = GRoot.GetWorld()) AddtoLevel(world->GetActiveLevel());
  return LoadAnimationFromFile(animationPath);
}

}  // namespace Corvane
