#include "zek/core/Property.h"

#include "zek/core/Exception.h"
#include "zek/core/PropertyDefinition.h"

namespace zek {

const WideString TEXT_class(L"__class__");

ZEK_DEFINE_PROPERTY(Property)

void Property::importProperty(const JsonValue& source) {
  for (const auto& [name, value] : source.getMembers()) {
    if (name != TEXT_class) importMember(name, value);
  }
}

void Property::importMember(const WideString& name, const JsonValue& value) {
  const PropertyAttributes& attributes = getPropertyAttributes();
  const auto entry = attributes.find(name);
  if (entry == attributes.end()) return;

  IPropertyAttribute& attribute = *entry->second;
  const WideString namedType = value[TEXT_class].asString();
  if (namedType.isEmpty() && !attribute.isUnitProperty()) return;
  try {
    attribute.set(this,
                  namedType.isEmpty() ? attribute.getPropertyConverter()
                                      : PropertyFactory::getPropertyConverter(namedType),
                  value);
  } catch (const Exception& error) {
    error.report();
  }
}

void Property::exportProperty(JsonValue& target) const {
  JsonValue object;
  object[TEXT_class] = getClassName();
  for (const auto& [name, attribute] : getPropertyAttributes()) {
    try {
      JsonValue value;
      attribute->get(this, attribute->getPropertyConverter(), value);
      object[name].swap(value);
    } catch (const Exception& error) {
      error.report();
    }
  }
  target.swap(object);
}

}  // namespace zek
