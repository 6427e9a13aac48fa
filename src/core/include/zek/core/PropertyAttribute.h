#pragma once

#include <atomic>
#include <utility>

#include "zek/core/Api.h"
#include "zek/core/Property.h"
#include "zek/core/PropertyConverter.h"
#include "zek/core/Void.h"

namespace zek {

/// Convert a member with `converter`, and throw when it is null. Setting also refuses a handle
/// converter for a value member and the reverse.
ZEKCORE_API void PropertyAttribute_set(IPropertyAttribute* attribute, Void* member,
                                       IPropertyConverter* converter, const JsonValue& value);
ZEKCORE_API void PropertyAttribute_get(IPropertyAttribute* attribute, const Void* member,
                                       IPropertyConverter* converter, JsonValue& value);

/// Convert a member with the converter of the named type, and throw when there is none.
ZEKCORE_API void ProcessPropertyAttribute_set(IPropertyAttribute* attribute,
                                              const WideString& rttiClassName, Void* member,
                                              const JsonValue& value);
ZEKCORE_API void ProcessPropertyAttribute_get(IPropertyAttribute* attribute,
                                              const WideString& rttiClassName, const Void* member,
                                              JsonValue& value);

/// The attribute of a member of type `T` in the property class `C`.
template <class C, class T>
class PropertyAttribute : public IPropertyAttribute {
 public:
  PropertyAttribute(T C::*member, const WideString& rttiClassName, const WideString& rawName,
                    const WideString& propertyName, const WideString& description)
      : IPropertyAttribute(rttiClassName, rawName, propertyName, description,
                           MemberTraits<T>::kUnit),
        member_(member) {}

  void set(Property* object, IPropertyConverter* converter, const JsonValue& value) override {
    C* const owner = dynamic_cast<C*>(object);
    if (!owner) return;

    // The JSON can name any converter, and one made for another type must not write into a `T`.
    if (converter && converter->isUnitProperty() == isUnitProperty() &&
        converter->getRttiClassName() != getRttiClassName()) {
      if constexpr (!MemberTraits<T>::kUnit) {
        const Handle<Property> made = converter->createObject(value);
        if (T suited = made; suited || !made) owner->*member_ = std::move(suited);
        return;
      }
      converter = nullptr;
    }

    T converted{};
    PropertyAttribute_set(this, toVoid(&converted), converter, value);
    owner->*member_ = std::move(converted);
  }

  void get(const Property* object, IPropertyConverter* converter, JsonValue& value) override {
    if (const C* const owner = dynamic_cast<const C*>(object)) {
      PropertyAttribute_get(this, toVoid(&(owner->*member_)), converter, value);
    }
  }

 private:
  T C::*member_;
};

template <class C, class T>
Handle<PropertyAttribute<C, T>> makePropertyAttribute(const WideString& memberName,
                                                      std::type_identity_t<T C::*> member,
                                                      const WideString& propertyName,
                                                      const WideString& description) {
  return new PropertyAttribute<C, T>(member, getRttiClassName<typename MemberTraits<T>::Named>(),
                                     getRttiClassName<C>() + L"::" + memberName, propertyName,
                                     description);
}

/// Fills the attribute maps of property classes.
class ZEKCORE_API PropertyAttributeHelper {
 public:
  PropertyAttributeHelper() = delete;

  /// Replaces an attribute of the same name.
  static void registerPropertyAttribute(PropertyAttributes& attributes,
                                        IPropertyAttribute* attribute);

  /// Adds the attributes of `base` whose names `target` does not have.
  static void mergePropertyAttribute(PropertyAttributes& target, const PropertyAttributes& base);

  /// Merges `base` unless `flag` says that this has been done. Any thread may call it.
  static void mergeOnce(PropertyAttributes& target, const PropertyAttributes& base,
                        std::atomic<int>& flag, Mutex& mutex);
};

}  // namespace zek
