#pragma once

#include <concepts>
#include <typeinfo>

#include "zek/core/Api.h"
#include "zek/core/JsonForms.h"
#include "zek/core/JsonValue.h"
#include "zek/core/Property.h"
#include "zek/core/TypeName.h"
#include "zek/core/Void.h"

namespace zek {

/// The name under which attributes find the converter of `T`.
template <class T>
WideString getRttiClassName() {
  return std::is_class_v<T> ? classTypeName(typeid(T)) : typeName(typeid(T));
}

/// Carries members of one type to and from JSON. It never changes, and all threads share it.
class ZEKCORE_API IPropertyConverter : public virtual Unknown {
 public:
  /// The name of the member type or, for a handle, of the class it refers to.
  const WideString& getRttiClassName() const { return rttiClassName_; }

  /// The registered name, such as "int32_tArray".
  const WideString& getPropertyType() const { return propertyType_; }

  /// False for the converter of a handle to a property object.
  bool isUnitProperty() const { return unit_; }

  /// `member` must be of exactly the converter's member type.
  virtual void set(Void* member, const JsonValue& json) = 0;
  virtual void get(const Void* member, JsonValue& json) = 0;

  /// The object that `set` would put into a handle, for callers who hold a handle of another
  /// class. Null from a value converter.
  virtual Handle<Property> createObject(const JsonValue& json) const;

 protected:
  IPropertyConverter(const WideString& rttiClassName, const WideString& propertyType, bool unit);

 private:
  WideString rttiClassName_;
  WideString propertyType_;
  bool unit_;
};

/// The converter of a value type or a container, by its pair of `convertPropertyToClass` and
/// `convertPropertyToJson` functions.
template <class T>
class PropertyConverterUnit : public IPropertyConverter {
 public:
  explicit PropertyConverterUnit(const WideString& propertyType)
      : IPropertyConverter(zek::getRttiClassName<T>(), propertyType, true) {}

  static Handle<PropertyConverterUnit> createInstance(const WideString& propertyType) {
    return new PropertyConverterUnit(propertyType);
  }

  void set(Void* member, const JsonValue& json) override {
    fromVoid<T>(member) = T();
    convertPropertyToClass(json, fromVoid<T>(member));
  }

  void get(const Void* member, JsonValue& json) override {
    convertPropertyToJson(fromVoid<T>(member), json);
  }
};

/// The converter of a handle to the property class `C`. Null empties the handle; any other value
/// is imported into a new `C`.
template <class C>
class PropertyConverter : public IPropertyConverter {
 public:
  explicit PropertyConverter(const WideString& propertyType)
      : IPropertyConverter(zek::getRttiClassName<C>(), propertyType, false) {}

  static Handle<PropertyConverter> createInstance(const WideString& propertyType) {
    return new PropertyConverter(propertyType);
  }

  void set(Void* member, const JsonValue& json) override {
    fromVoid<Handle<C>>(member) = createObject(json);
  }

  void get(const Void* member, JsonValue& json) override {
    convertPropertyToJson(fromVoid<Handle<C>>(member), json);
  }

  Handle<Property> createObject(const JsonValue& json) const override {
    if (json.isNull()) return nullptr;
    Handle<Property> object = C::createInstance();
    object->importProperty(json);
    return object;
  }
};

/// How the property system sees a member of type `T`.
template <class T>
struct MemberTraits {
  static constexpr bool kUnit = true;
  using Named = T;
  using Converter = PropertyConverterUnit<T>;
};

template <std::derived_from<Property> C>
struct MemberTraits<Handle<C>> {
  static constexpr bool kUnit = false;
  using Named = C;
  using Converter = PropertyConverter<C>;
};

}  // namespace zek
