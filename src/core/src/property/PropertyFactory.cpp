#include "zek/core/PropertyFactory.h"

#include <map>
#include <mutex>

#include "zek/core/Log.h"

namespace zek {
namespace {

using Converters = std::map<WideString, Handle<IPropertyConverter>>;

constinit bool storageDestroyed = false;

struct Storage {
  ~Storage() { storageDestroyed = true; }

  std::recursive_mutex lock;
  Converters byType;
  Converters byRttiName;
};

/// Made by the first use, and so destroyed after the last converter has left. Null from then on.
Storage* getStorage() {
  if (storageDestroyed) return nullptr;
  static Storage instance;
  return &instance;
}

IPropertyConverter* find(Converters Storage::*map, const WideString& name) {
  Storage* const storage = getStorage();
  if (!storage) return nullptr;
  const std::lock_guard guard(storage->lock);
  const auto entry = (storage->*map).find(name);
  return entry != (storage->*map).end() ? entry->second.get() : nullptr;
}

}  // namespace

bool PropertyFactory::setUpPropertyConverter(IPropertyConverter* converter) {
  Storage* const storage = getStorage();
  if (!storage || !converter) return false;

  const WideString& type = converter->getPropertyType();
  const WideString& rttiName = converter->getRttiClassName();
  const std::lock_guard guard(storage->lock);
  const IPropertyConverter* const ofType = getPropertyConverter(type);
  const IPropertyConverter* const ofRttiName = getPropertyConverterByRttiClassName(rttiName);
  if (ofType != ofRttiName) {
    Log::error(L"Property: (%s) has been setup error! RTTI class name(%s)", type.getBuffer(),
               rttiName.getBuffer());
  }
  if (ofType || ofRttiName) return false;

  storage->byType.emplace(type, converter);
  storage->byRttiName.emplace(rttiName, converter);
  return true;
}

void PropertyFactory::tearDownPropertyConverter(const WideString& propertyType) {
  Storage* const storage = getStorage();
  if (!storage) return;
  const std::lock_guard guard(storage->lock);
  if (const auto entry = storage->byType.extract(propertyType)) {
    storage->byRttiName.erase(entry.mapped()->getRttiClassName());
  }
}

IPropertyConverter* PropertyFactory::getPropertyConverter(const WideString& propertyType) {
  return find(&Storage::byType, propertyType);
}

IPropertyConverter* PropertyFactory::getPropertyConverterByRttiClassName(
    const WideString& rttiClassName) {
  return find(&Storage::byRttiName, rttiClassName);
}

}  // namespace zek
