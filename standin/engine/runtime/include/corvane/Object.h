#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "corvane/Archive.h"
#include "corvane/EngineApi.h"
#include "corvane/Fundament.h"
#include "corvane/String.h"

/// Opens the public part of a class that the engine can create by name.
#define CORVANE_CLASS(Class)                     \
  struct class##Class : ::Corvane::FClass {      \
    using FClass::FClass;                        \
  };                                             \
  static class##Class StaticClass;               \
  ::Corvane::FClass* GetClass() const override { \
    return &StaticClass;                         \
  }

/// Defines the record of such a class. Records of one source file are listed in that file's order.
#define CORVANE_DEFINE_CLASS(Class, ParentClass)                                    \
  Class::class##Class Class::StaticClass {                                          \
    L"" #Class, sizeof(Class), []() -> ::Corvane::OObject* { return new Class(); }, \
        &ParentClass::StaticClass                                                   \
  };

namespace Corvane {

class FProperty;
class OObject;

/// The record of a class. It is at the head of the class list from its construction, and leaves
/// the list when its library is unloaded.
struct CORVANE_API FClass {
  FClass(const wchar_t* name, int size, OObject* (*creator)(), FClass* parent);
  FClass(const FClass&) = delete;
  FClass& operator=(const FClass&) = delete;
  ~FClass();

  /// The listed class of exactly that name, or null.
  static FClass* Find(const FString& name);

  /// Whether this is `base` or has it among its parents.
  bool IsChildOf(const FClass* base) const;

  static FClass* _firstClass;

  const wchar_t* Name;
  int Size;
  OObject* (*Creator)();
  FClass* Parent;
  FClass* Next;
  FClass* Previous = nullptr;
  int Flags = 0;
};

/// The base of everything that has virtual operations.
class CORVANE_API FInterface : public FFundament {
 public:
  virtual ~FInterface() = default;
};

/// A named object of a listed class.
class CORVANE_API OObject : public FInterface {
 public:
  static FClass StaticClass;

  OObject() = default;
  OObject(const OObject&) = delete;
  OObject& operator=(const OObject&) = delete;

  virtual FClass* GetClass() const { return &StaticClass; }

  /// The sheet on which an editor shows this object, or null; `UpdateThis` takes its values back.
  virtual std::unique_ptr<FProperty> CreateProperty();
  virtual void UpdateThis(FProperty*) {}

  virtual FArchive& Serialize(FArchive& archive) { return archive; }

  bool IsA(const FClass* base) const { return GetClass()->IsChildOf(base); }
  bool IsDerivedFrom(const FClass* base) const { return IsA(base); }

  const FString& GetName() const { return name_; }
  void SetName(const FString& name) { name_ = name; }

 private:
  FString name_;
};

/// `object` as a `T`, or null when it is null or of another class.
template <class T>
T* Cast(OObject* object) {
  return object && object->IsA(&T::StaticClass) ? static_cast<T*>(object) : nullptr;
}

/// Owns objects, and destroys them in the reverse order of their arrival.
class CORVANE_API FObjectCache {
 public:
  FObjectCache() = default;
  FObjectCache(const FObjectCache&) = delete;
  FObjectCache& operator=(const FObjectCache&) = delete;
  ~FObjectCache();

  OObject* Add(std::unique_ptr<OObject> object);
  /// The first object of exactly that name, or null.
  OObject* Find(const FString& name) const;
  /// Gives 0 when there is no such object.
  int Destroy(const FString& name);

 private:
  std::vector<std::unique_ptr<OObject>> objects_;
};

/// A new object that `cache` owns; null when either pointer is.
CORVANE_API OObject* _appCreateObject(FObjectCache* cache, FClass* objectClass,
                                      const FString& name);
CORVANE_API int appDestroyObject(FObjectCache* cache, const FString& name);

/// The object named `path`, of the class that the path's extension names; null, with a log line,
/// when there is no such class. Meshes and textures have no content here, so no file is read.
CORVANE_API OObject* _appLoadObjectFromFile(FObjectCache* cache, const FString& path);

using FNameId = std::uint32_t;

/// The name table, one for all levels.
class CORVANE_API FNameHash {
 public:
  /// The id of `name`, whatever the case of its letters. Different names have different ids.
  static FNameId Find(const FString& name);
};

}  // namespace Corvane
