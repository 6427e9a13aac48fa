#include "corvane/Object.h"

#include <algorithm>
#include <map>

#include "corvane/Log.h"
#include "corvane/Property.h"

namespace Corvane {

constinit FClass* FClass::_firstClass = nullptr;

FClass::FClass(const wchar_t* name, int size, OObject* (*creator)(), FClass* parent)
    : Name(name), Size(size), Creator(creator), Parent(parent), Next(_firstClass) {
  if (Next) Next->Previous = this;
  _firstClass = this;
}

FClass::~FClass() {
  if (Next) Next->Previous = Previous;
  if (Previous) Previous->Next = Next;
  if (_firstClass == this) _firstClass = Next;
}

FClass* FClass::Find(const FString& name) {
  FClass* record = _firstClass;
  while (record && name.View() != record->Name) record = record->Next;
  return record;
}

bool FClass::IsChildOf(const FClass* base) const {
  return this == base || (Parent && Parent->IsChildOf(base));
}

std::unique_ptr<FProperty> OObject::CreateProperty() {
  return nullptr;
}

FObjectCache::~FObjectCache() {
  while (!objects_.empty()) {
    // Out of the list first, since its destructor may destroy others.
    const auto doomed = std::move(objects_.back());
    objects_.pop_back();
  }
}

OObject* FObjectCache::Add(std::unique_ptr<OObject> object) {
  return objects_.emplace_back(std::move(object)).get();
}

OObject* FObjectCache::Find(const FString& name) const {
  const auto found = std::ranges::find(objects_, name, &OObject::GetName);
  return found == objects_.end() ? nullptr : found->get();
}

int FObjectCache::Destroy(const FString& name) {
  const auto found = std::ranges::find(objects_, name, &OObject::GetName);
  if (found == objects_.end()) return 0;
  const auto doomed = std::move(*found);
  objects_.erase(found);
  return 1;
}

OObject* _appCreateObject(FObjectCache* cache, FClass* objectClass, const FString& name) {
  if (!cache || !objectClass) return nullptr;
  OObject* object = cache->Add(std::unique_ptr<OObject>(objectClass->Creator()));
  object->SetName(name);
  return object;
}

int appDestroyObject(FObjectCache* cache, const FString& name) {
  return cache && cache->Destroy(name);
}

OObject* _appLoadObjectFromFile(FObjectCache* cache, const FString& path) {
  if (OObject* loaded = cache ? cache->Find(path) : nullptr) return loaded;
  FClass* objectClass = FClass::Find(FString(path.View().substr(path.View().rfind(L'.') + 1)));
  if (!objectClass) appLog(L"No class loads %s", path);
  return _appCreateObject(cache, objectClass, path);
}

FNameId FNameHash::Find(const FString& name) {
  using Order = decltype([](const FString& a, const FString& b) { return a.CompareNoCase(b) < 0; });
  static std::map<FString, FNameId, Order> ids;
  return ids.try_emplace(name, static_cast<FNameId>(ids.size() + 1)).first->second;
}

}  // namespace Corvane
