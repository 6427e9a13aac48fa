#pragma once

#include <list>
#include <vector>

#include "zek/core/Api.h"
#include "zek/core/PropertyConverter.h"
#include "zek/core/String.h"

namespace zek {

/// The process-wide registry of converters. Any thread may use it.
class ZEKCORE_API PropertyFactory {
 public:
  PropertyFactory() = delete;

  /// Registers the converter under both of its names; false when either is taken.
  static bool setUpPropertyConverter(IPropertyConverter* converter);
  static void tearDownPropertyConverter(const WideString& propertyType);

  /// The converter, valid until its library unloads, or null.
  static IPropertyConverter* getPropertyConverter(const WideString& propertyType);
  static IPropertyConverter* getPropertyConverterByRttiClassName(const WideString& rttiClassName);
};

inline void unregisterPropertyConverter(const WideString& name) {
  PropertyFactory::tearDownPropertyConverter(name);
}

/// Registers a new `Converter` as `name` until the calling library unloads.
template <class Converter>
bool registerPropertyConverter(const WideString& name) {
  if (!PropertyFactory::setUpPropertyConverter(Converter::createInstance(name))) return false;

  static struct Registration {
    WideString name;

    ~Registration() { unregisterPropertyConverter(name); }
  } registration;
  registration.name = name;
  return true;
}

/// Registers the member type `T` as `name`, a vector of it as `name` + "Array" and a list of it as
/// `name` + "List". True when all three were new.
template <class T>
bool registerPropertyConverters(const WideString& name) {
  const bool single = registerPropertyConverter<typename MemberTraits<T>::Converter>(name);
  const bool array =
      registerPropertyConverter<PropertyConverterUnit<std::vector<T>>>(name + L"Array");
  const bool list = registerPropertyConverter<PropertyConverterUnit<std::list<T>>>(name + L"List");
  return single && array && list;
}

}  // namespace zek
