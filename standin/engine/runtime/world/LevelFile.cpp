#include "Attributes.h"
#include "corvane/Effects.h"
#include "corvane/Level.h"
#include "corvane/Log.h"
#include "corvane/Scene.h"

namespace Corvane {
namespace {

/// The element as its actor's `Serialize` reads it: the values of every actor, then the class's
/// own.
TArray<std::uint8_t> ArchiveOf(const FXmlNode& node, bool isScene) {
  AActor values;
  values.Tag = node.GetAttribute(L"tag");
  values.Location = ReadVector(node, L"location");
  values.Rotation = FromDegrees(ReadVector(node, L"rotation"));
  values.Hidden = ReadInt(node, L"hidden");
  if (!node.GetAttribute(L"scale").IsEmpty()) values.DrawScale = ReadVector(node, L"scale");

  TArray<std::uint8_t> bytes;
  FMemoryWriter writer(bytes);
  values.Serialize(writer);
  if (isScene) writer << ReadFloat(node, L"seconds");
  writer << ReadInt(node, L"value");
  return bytes;
}

template <class Resource>
Resource* Create(FObjectCache& cache, const FString& name) {
  return Cast<Resource>(_appCreateObject(&cache, &Resource::StaticClass, name));
}

std::optional<FCollisionShape> ReadShape(const FXmlNode& actor, FObjectCache& cache) {
  FCollisionShape shape;
  const FXmlNode* ground = actor.FindFirstChild(L"Ground");
  const FXmlNode* capsule = ground ? nullptr : actor.FindFirstChild(L"Capsule");
  const FXmlNode* node = ground ? ground : capsule;
  if (ground) {
    shape = {CK_Ground, FBox{ReadVector(*node, L"min"), ReadVector(*node, L"max")}};
  } else if (capsule) {
    shape = {CK_Movable, FCapsule{ReadFloat(*node, L"length"), ReadFloat(*node, L"radius")}};
  } else {
    return std::nullopt;
  }
  shape.Material = Create<OMaterial>(cache, node->GetAttribute(L"material"));
  shape.Primitive = Create<PPrimitive>(cache, node->GetAttribute(L"mesh"));
  return shape;
}

AActor* CreateActor(const FXmlNode& node, FClass& actorClass, FObjectCache& cache) {
  auto* actor =
      static_cast<AActor*>(_appCreateObject(&cache, &actorClass, node.GetAttribute(L"name")));
  const auto bytes = ArchiveOf(node, actor->IsA(&ASceneManager::StaticClass));
  FMemoryReader reader(bytes);
  actor->Serialize(reader);
  actor->Shape = ReadShape(node, cache);
  if (auto* emitter = Cast<AEmitter>(actor)) {
    for (const FXmlNode* particles : ChildrenNamed(node, L"Particles")) {
      emitter->ParticleSystems.Add({.Seconds = ReadFloat(*particles, L"seconds")});
    }
  }
  return actor;
}

}  // namespace

int FLevel::Load(const FString& path) {
  FXmlFile file;
  if (!file.Load(path)) return 0;
  TArray<AActor*> loaded;
  for (const FXmlNode* node : file.RootNode()->GetAllChilds()) {
    FClass* actorClass = FClass::Find(node->GetName());
    if (!actorClass || !actorClass->IsChildOf(&AActor::StaticClass)) {
      appLog(L"No actor class %s, in %s", node->GetName(), path);
      continue;
    }
    loaded.Add(CreateActor(*node, *actorClass, objects_));
    AddActor(loaded.Last());
  }
  for (AActor* actor : loaded) actor->OnLoaded(this);
  return 1;
}

}  // namespace Corvane
