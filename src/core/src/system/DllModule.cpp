#include "zek/core/DllModule.h"

#include <utility>

#include "zek/core/Log.h"
#include "zek/core/StringHelper.h"

namespace zek {

DllModule::DllModule() = default;

DllModule::~DllModule() {
  library_.keepLoaded();
}

Handle<DllModule> DllModule::createInstance() {
  return new DllModule;
}

bool DllModule::load(const WideString& fileName) {
  platform::Library library(fileName.getBuffer());
  if (!library) {
    Log::error(L"Unable to load %s.  %s", fileName.getBuffer(), getLastErrorString().getBuffer());
    return false;
  }
  library_.keepLoaded();
  library_ = std::move(library);
  fileName_ = fileName;
  return true;
}

void DllModule::unload() {
  library_ = {};
  fileName_ = WideString();
}

void* DllModule::getProcAddress(const wchar_t* name) const {
  if (!library_) return nullptr;
  void* entry = library_.find<void>(StringHelper::wideToUtf8(name).getBuffer());
  if (!entry) {
    Log::error(
        L"The procedure entry point %s could not be located in the dynamic link library %s. %s",
        name, fileName_.getBuffer(), getLastErrorString().getBuffer());
  }
  return entry;
}

}  // namespace zek
