#pragma once

#include <atomic>
#include <map>

#include "zek/core/Api.h"
#include "zek/core/Mutex.h"
#include "zek/core/String.h"
#include "zek/core/Unknown.h"

/// Declares `X`, derived from `Base`, as a run-time class with a JSON form. It goes in a public
/// section of the class, and `ZEK_DEFINE_PROPERTY` of PropertyDefinition.h in its source file.
#define ZEK_PROPERTY(X, Base)                                              \
  ZEK_PROPERTY_STATICS_(X, Base)                                           \
  const ::zek::PropertyAttributes& getPropertyAttributes() const override; \
  const ::zek::WideString& getPropertyType() const override;

/// What every property class declares, `Property` itself included, which in turn declares the
/// two virtual functions that the others override.
#define ZEK_PROPERTY_STATICS_(X, Base)                    \
  ZEK_CLASS(X)                                            \
 private:                                                 \
  using PropertyBase_ = Base;                             \
  static const ::zek::WideString g_propertyType;          \
  static ::zek::PropertyAttributes g_propertyAttributes_; \
  static std::atomic<int> g_classProperties_flag_;        \
  static ::zek::Mutex g_classProperties_mutex_;           \
  static bool registerProperty_();                        \
                                                          \
 public:                                                  \
  static const bool g_registerProperty_;                  \
  static const ::zek::PropertyAttributes& getPropertyAttributes_();

namespace zek {

class IPropertyConverter;
class JsonValue;
class Property;

/// "__class__", the JSON member that carries an object's class name.
ZEKCORE_API extern const WideString TEXT_class;

/// Describes one member of a property class. It never changes, and all threads share it.
class ZEKCORE_API IPropertyAttribute : public virtual Unknown {
 public:
  /// The name of the member's type or, for a handle, of the class it refers to.
  const WideString& getRttiClassName() const { return rttiClassName_; }

  /// The class and the member, as error messages name them.
  const WideString& getPropertyRawName() const { return rawName_; }

  /// The member's key in JSON.
  const WideString& getPropertyName() const { return propertyName_; }

  const WideString& getDescription() const { return description_; }

  /// False for a handle to a property object, whose class is chosen when it is imported.
  bool isUnitProperty() const { return unit_; }

  /// The converter of the member's type and its name; null and empty when none is registered.
  IPropertyConverter* getPropertyConverter() const;
  const WideString& getPropertyType() const;

  /// Sets the member from JSON. A converter that is missing, does not suit the member or refuses
  /// the value throws, and the member stays as it was.
  virtual void set(Property* object, IPropertyConverter* converter, const JsonValue& value) = 0;

  /// Gives the member's JSON form; throws when the converter is missing.
  virtual void get(const Property* object, IPropertyConverter* converter, JsonValue& value) = 0;

 protected:
  IPropertyAttribute(const WideString& rttiClassName, const WideString& rawName,
                     const WideString& propertyName, const WideString& description, bool unit);

 private:
  WideString rttiClassName_;
  WideString rawName_;
  WideString propertyName_;
  WideString description_;
  bool unit_;
};

/// The attributes of a class and of its bases, by property name.
using PropertyAttributes = std::map<WideString, Handle<IPropertyAttribute>>;

/// The base of every class whose members can be written to and read from JSON.
class ZEKCORE_API Property : public virtual Unknown {
 public:
  ZEK_PROPERTY_STATICS_(Property, Unknown)
  virtual const PropertyAttributes& getPropertyAttributes() const;
  virtual const WideString& getPropertyType() const;

  /// Sets the members that a JSON object mentions. A member that cannot be converted is reported
  /// and keeps its value, as does a handle whose JSON is null or names no class.
  void importProperty(const JsonValue& source);

  /// Replaces `target` by an object that holds the class name and every member.
  void exportProperty(JsonValue& target) const;

 protected:
  /// One step of `importProperty`.
  void importMember(const WideString& name, const JsonValue& value);
};

}  // namespace zek
