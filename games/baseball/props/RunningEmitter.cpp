#include "props/RunningEmitter.h"

#include <algorithm>

namespace Corvane {
namespace {

constexpr auto kTypePath = L"Msg::_Type";

FEnumProperty* FindTypeLine(FProperty* property) {
  const FStructProperty* sheet = Cast<FStructProperty>(property);
  return sheet ? Cast<FEnumProperty>(sheet->GetPropertyByName(kTypePath)) : nullptr;
}

bool IsRunning(const FParticleSystem& system) {
  return !system.Disabled && !system.IsFinished();
}

}  // namespace

FRunningEmitterProperty::FRunningEmitterProperty() {
  const FEnumInfo types{{L"EET_RunningDust", L"EET_RunningGrass", L"EET_BaseDust", L"EET_Max"}};
  AddProperty(std::make_unique<FCategoryProperty>(L"ARunningEmitter Property"))
      ->AddProperty(std::make_unique<FEnumProperty>(L"Type", types, kTypePath));
}

std::unique_ptr<FProperty> ARunningEmitter::CreateProperty() {
  auto sheet = std::make_unique<FRunningEmitterProperty>();
  sheet->SetValue(this);
  FindTypeLine(sheet.get())->Value = Type;
  return sheet;
}

void ARunningEmitter::UpdateThis(FProperty* property) {
  if (const FActorProperty* sheet = Cast<FActorProperty>(property)) sheet->GetValue(this);
  if (const FEnumProperty* line = FindTypeLine(property)) Type = static_cast<EET>(line->Value);
}

FArchive& ARunningEmitter::Serialize(FArchive& archive) {
  auto type = static_cast<std::uint8_t>(Type);
  AEmitter::Serialize(archive) << type;
  Type = static_cast<EET>(type);
  return archive;
}

void ARunningEmitter::OnTick(float seconds) {
  if (InUse && std::ranges::none_of(ParticleSystems, IsRunning)) {
    Disable();
    InUse = false;
  }
  Elapsed = InUse ? Elapsed + seconds : 0;
  AEmitter::OnTick(seconds);
}

ARunningEmitter* FRunningEmitterPool::GetFreeEmitter(int type) {
  if (type < 0 || type >= EET_Max) return nullptr;
  for (ARunningEmitter* emitter : Emitters[type]) {
    if (emitter->InUse) continue;
    emitter->Enable();
    emitter->InUse = true;
    return emitter;
  }
  return nullptr;
}

void FRunningEmitterPool::Play(EET type, const FVector3& location) {
  if (ARunningEmitter* emitter = GetFreeEmitter(type)) emitter->PlayEmitter(location, {});
}

}  // namespace Corvane
