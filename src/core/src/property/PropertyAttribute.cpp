#include "zek/core/PropertyAttribute.h"

#include "zek/core/Exception.h"
#include "zek/core/Log.h"
#include "zek/core/PropertyFactory.h"

namespace zek {
namespace {

Exception noConverter(const wchar_t* operation, const IPropertyAttribute& attribute,
                      const Void* member, const IPropertyConverter* converter = nullptr) {
  WideString description;
  description.format(L"void %s(%p, %p) @ %s %s", operation, member, converter,
                     attribute.getRttiClassName().getBuffer(),
                     attribute.getPropertyRawName().getBuffer());
  return Exception(description);
}

}  // namespace

IPropertyAttribute::IPropertyAttribute(const WideString& rttiClassName, const WideString& rawName,
                                       const WideString& propertyName,
                                       const WideString& description, bool unit)
    : rttiClassName_(rttiClassName),
      rawName_(rawName),
      propertyName_(propertyName),
      description_(description),
      unit_(unit) {}

IPropertyConverter* IPropertyAttribute::getPropertyConverter() const {
  return PropertyFactory::getPropertyConverterByRttiClassName(rttiClassName_);
}

const WideString& IPropertyAttribute::getPropertyType() const {
  static const WideString _nullString;
  const IPropertyConverter* const converter = getPropertyConverter();
  return converter ? converter->getPropertyType() : _nullString;
}

void PropertyAttribute_set(IPropertyAttribute* attribute, Void* member,
                           IPropertyConverter* converter, const JsonValue& value) {
  if (converter && converter->isUnitProperty() == attribute->isUnitProperty()) {
    converter->set(member, value);
    return;
  }
  if (converter) {
    Log::error(L"Error attribute implement. %s %s", attribute->getRttiClassName().getBuffer(),
               attribute->getPropertyRawName().getBuffer());
  }
  throw noConverter(L"PropertyAttribute::set", *attribute, member, converter);
}

void PropertyAttribute_get(IPropertyAttribute* attribute, const Void* member,
                           IPropertyConverter* converter, JsonValue& value) {
  if (!converter) throw noConverter(L"PropertyAttribute::get", *attribute, member);
  converter->get(member, value);
}

void ProcessPropertyAttribute_set(IPropertyAttribute* attribute, const WideString& rttiClassName,
                                  Void* member, const JsonValue& value) {
  auto* const converter = PropertyFactory::getPropertyConverterByRttiClassName(rttiClassName);
  if (!converter) throw noConverter(L"ProcessPropertyAttribute::set", *attribute, member);
  converter->set(member, value);
}

void ProcessPropertyAttribute_get(IPropertyAttribute* attribute, const WideString& rttiClassName,
                                  const Void* member, JsonValue& value) {
  auto* const converter = PropertyFactory::getPropertyConverterByRttiClassName(rttiClassName);
  if (!converter) throw noConverter(L"ProcessPropertyAttribute::get", *attribute, member);
  converter->get(member, value);
}

void PropertyAttributeHelper::registerPropertyAttribute(PropertyAttributes& attributes,
                                                        IPropertyAttribute* attribute) {
  if (attribute) attributes[attribute->getPropertyName()] = attribute;
}

void PropertyAttributeHelper::mergePropertyAttribute(PropertyAttributes& target,
                                                     const PropertyAttributes& base) {
  target.insert(base.begin(), base.end());
}

void PropertyAttributeHelper::mergeOnce(PropertyAttributes& target, const PropertyAttributes& base,
                                        std::atomic<int>& flag, Mutex& mutex) {
  if (flag != 0) return;
  const MutexGuard guard(mutex);
  if (flag != 0) return;
  mergePropertyAttribute(target, base);
  flag = 1;
}

}  // namespace zek
