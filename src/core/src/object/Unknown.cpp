#include "zek/core/Unknown.h"

#include "zek/core/Log.h"
#include "zek/core/MemoryStream.h"
#include "zek/core/Stream.h"
#include "zek/core/TypeName.h"

namespace zek {

ZEK_DEFINE_CLASS(Unknown)

Unknown::~Unknown() = default;

void Unknown::release() const {
  if (references_.fetch_sub(1, std::memory_order_acq_rel) == 1) delete this;
}

void Unknown::importFrom(InputStream&) {}

void Unknown::exportTo(OutputStream&) const {}

Unknown::ClassType Unknown::getClassType() {
  return ClassType(this);
}

Handle<Unknown> Unknown::clone() const {
  // Making an instance changes nothing in this one.
  Handle<Unknown> copy = const_cast<Unknown*>(this)->rtCreateInstance();
  const Unknown* made = copy.get();
  if (!made || typeid(*made) != typeid(*this)) {
    Log::error(L"Call rtCreateInstance(%s) error! typeid(%s)", getClassName().getBuffer(),
               classTypeName(typeid(*this)).getBuffer());
    return nullptr;
  }
  const Handle<MemoryStream> bytes = MemoryStream::createInstance();
  OutputStream output(bytes.get());
  exportTo(output);
  InputStream input(bytes.get());
  copy->importFrom(input);
  return copy;
}

int nothing(...) {
  return 0;
}

}  // namespace zek
