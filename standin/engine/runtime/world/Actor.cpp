#include "corvane/Actor.h"

#include "corvane/Level.h"
#include "corvane/Property.h"

namespace Corvane {

AActor::~AActor() {
  if (level_) level_->RemoveActor(this);
}

std::unique_ptr<FProperty> AActor::CreateProperty() {
  auto sheet = std::make_unique<FActorProperty>();
  sheet->SetValue(this);
  return sheet;
}

void AActor::UpdateThis(FProperty* property) {
  if (const auto* sheet = Cast<FActorProperty>(property)) sheet->GetValue(this);
}

FArchive& AActor::Serialize(FArchive& archive) {
  std::int32_t scaled = DrawScale.has_value();
  FVector3 scale = DrawScale.value_or(FVector3());
  archive << Tag << Location.X << Location.Y << Location.Z;
  archive << Rotation.Pitch << Rotation.Yaw << Rotation.Roll;
  archive << scaled << scale.X << scale.Y << scale.Z << Hidden;
  DrawScale = scaled ? std::optional(scale) : std::nullopt;
  return archive;
}

FMatrix AActor::CalcLocalToWorld() {
  return FMatrix::Scale(DrawScale.value_or(FVector3(1, 1, 1))) * Rotation.ToMatrix() *
         FMatrix::Translation(Location);
}

void AActor::SetSpecialColor(int enabled, int blendMode, std::uint32_t color, int, FLevel*) {
  SpecialColor = {enabled, blendMode, color};
}

}  // namespace Corvane
