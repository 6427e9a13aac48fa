#include "zek/core/PropertyHelper.h"

#include "zek/core/Json.h"
#include "zek/core/PropertyDefinition.h"

namespace zek {

/// Has one member that takes a property object of any class, and so makes the object that a JSON
/// value describes.
class PropertyDummy : public Property {
 public:
  ZEK_PROPERTY(PropertyDummy, Property)

  void importObject(const JsonValue& value) { importMember(L"obj", value); }

  Handle<Property> obj;
};

ZEK_DEFINE_PROPERTY(PropertyDummy, (obj, L"Object"))

namespace {

JsonValue jsonOf(const Property* object) {
  JsonValue value;
  if (object) object->exportProperty(value);
  return value;
}

}  // namespace

void PropertyHelper::convertPropertyToJson(const Property* object, JsonValue& target) {
  target = jsonOf(object);
}

Handle<Property> PropertyHelper::convertPropertyToClass(const JsonValue& value) {
  const Handle<PropertyDummy> carrier = PropertyDummy::createInstance();
  carrier->importObject(value);
  return carrier->obj;
}

WideString PropertyHelper::convertToString(const Property* object, bool indented) {
  return Json::convertToString(jsonOf(object), indented);
}

Handle<Property> PropertyHelper::convertToClass(const WideString& text) {
  JsonValue value;
  return Json::parseValue(text, value) ? convertPropertyToClass(value) : nullptr;
}

bool PropertyHelper::write(const Property* object, Output* output, bool indented) {
  JsonValue value = jsonOf(object);
  return Json::write(value, output, indented);
}

Handle<Property> PropertyHelper::read(Input* input) {
  JsonValue value;
  return Json::read(value, input) ? convertPropertyToClass(value) : nullptr;
}

bool PropertyHelper::save(const Property* object, const WideString& path, bool indented) {
  JsonValue value = jsonOf(object);
  return Json::save(value, path, indented);
}

Handle<Property> PropertyHelper::load(const WideString& path) {
  JsonValue value;
  return Json::load(value, path) ? convertPropertyToClass(value) : nullptr;
}

}  // namespace zek
