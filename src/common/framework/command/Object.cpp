#include "zek/common/framework/Object.h"

#include "zek/core/Stream.h"

namespace zek {

Object::Object() {
  uuid_create(id_);
}

Handle<Object> Object::clone() const {
  return Unknown::clone();
}

const wchar_t* Object::getClassTimestamp() const {
  return L"Mon Dec  9 15:18:49 2019";
}

void Object::importFrom(InputStream& stream) {
  stream >> id_;
}

void Object::exportTo(OutputStream& stream) const {
  stream << id_;
}

}  // namespace zek
