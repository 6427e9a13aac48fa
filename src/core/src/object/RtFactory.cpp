#include <map>
#include <mutex>
#include <unordered_map>

#include "platform/Text.h"
#include "src/process/Notice.h"
#include "zek/core/Log.h"
#include "zek/core/TypeName.h"
#include "zek/core/Unknown.h"

namespace zek {
namespace {

using Creator = Unknown::RtFactory::Creator;

struct Registry {
  std::recursive_mutex lock;
  std::map<WideString, Creator> byName;
  std::unordered_map<unsigned int, Creator> byId;
};

/// Made by the first registration, and so destroyed after the last class has left.
Registry& registry() {
  static Registry instance;
  return instance;
}

template <class Map>
Creator findCreator(const Map& creators, const typename Map::key_type& key) {
  const std::lock_guard guard(registry().lock);
  const auto entry = creators.find(key);
  return entry != creators.end() ? entry->second : nullptr;
}

unsigned int idOfName(const WideString& name) {
  return classIdOf(platform::toUtf8(name.getBuffer()));
}

/// Reports a class that comes again, unless it is the very same one.
void reportRepeat(const Unknown& sample, const Unknown& registered) {
  const WideString sampleType = classTypeName(typeid(sample));
  const WideString registeredType = classTypeName(typeid(registered));
  if (sampleType != registeredType) {
    Log::error(L"RTTI: (%s) setup collision! has setup(%s)", sampleType.getBuffer(),
               registeredType.getBuffer());
  } else if (std::wstring_view(sample.getClassTimestamp()) != registered.getClassTimestamp()) {
    printNotice(L"\nRTTI: (%s) has been setup!", sample.getClassName().getBuffer());
  }
}

}  // namespace

bool Unknown::RtFactory::setupCreator(Creator creator) {
  const std::lock_guard guard(registry().lock);
  const Handle<Unknown> sample = creator ? creator() : nullptr;
  if (!sample) return false;

  const WideString& name = sample->getClassName();
  const unsigned int id = sample->getClassId();
  const Creator ofName = findCreator(registry().byName, name);
  const Creator ofId = findCreator(registry().byId, id);
  if (!ofName && !ofId) {
    registry().byName[name] = registry().byId[id] = creator;
    return true;
  }

  if (!ofName) {
    Log::error(L"RTTI: (%s) setup error! ClassId(%d)", name.getBuffer(), id);
  } else if (ofName != ofId) {
    Log::error(L"RTTI: (%s) setup error!", name.getBuffer());
  } else {
    reportRepeat(*sample, *ofName());
  }
  return false;
}

void Unknown::RtFactory::unsetupCreator(const WideString& name) {
  const std::lock_guard guard(registry().lock);
  registry().byId.erase(idOfName(name));
  registry().byName.erase(name);
}

Handle<Unknown> Unknown::RtFactory::createClassInstance(const WideString& name) {
  const Creator creator = findCreator(registry().byName, name);
  return creator ? creator() : nullptr;
}

Handle<Unknown> Unknown::RtFactory::createClassInstance(unsigned int classId) {
  const Creator creator = findCreator(registry().byId, classId);
  return creator ? creator() : nullptr;
}

void Unknown::RtFactory::getRtClassNames(std::vector<WideString>& names) {
  const std::lock_guard guard(registry().lock);
  names.clear();
  for (const auto& [name, creator] : registry().byName) names.push_back(name);
}

Unknown::ClassType::ClassType(const Unknown* object) {
  setClass(object);
}

Unknown::ClassType::ClassType(const WideString& name) : name_(name), id_(idOfName(name)) {}

void Unknown::ClassType::setClass(const Unknown* object) {
  name_ = object ? object->getClassName() : WideString();
  id_ = object ? object->getClassId() : 0;
}

Handle<Unknown> Unknown::ClassType::createInstance() const {
  return RtFactory::createClassInstance(name_);
}

}  // namespace zek
