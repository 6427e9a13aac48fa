#include "corvane/Property.h"

#include "corvane/Actor.h"

namespace Corvane {

FProperty::FProperty(const FString& caption, const FString& path) : Path(path) {
  SetName(caption);
}

FEnumProperty::FEnumProperty(const FString& caption, FEnumInfo info, const FString& path)
    : FProperty(caption, path), Info(std::move(info)) {}

FProperty* FStructProperty::GetPropertyByName(const FString& name) const {
  for (const auto& line : lines_) {
    if (line->GetName() == name || line->Path == name) return line.get();
    const auto* group = Cast<FStructProperty>(line.get());
    if (FProperty* found = group ? group->GetPropertyByName(name) : nullptr) return found;
  }
  return nullptr;
}

FActorProperty::FActorProperty(const FString& caption, const FString& description,
                               const FString& path)
    : FStructProperty(caption, path), Description(description) {}

void FActorProperty::SetValue(const AActor* actor) {
  Tag = actor->Tag;
  Location = actor->Location;
  Rotation = actor->Rotation;
}

void FActorProperty::GetValue(AActor* actor) const {
  actor->Tag = Tag;
  actor->Location = Location;
  actor->Rotation = Rotation;
}

}  // namespace Corvane
