#pragma once

#include "zek/core/MemberList.h"
#include "zek/core/MemberTable.h"
#include "zek/core/Message.h"
#include "zek/core/PropertyAttribute.h"
#include "zek/core/PropertyFactory.h"

/// Defines what `ZEK_PROPERTY` declares, from the list of the members that `X` adds to its base,
/// and registers `X` and its three converters for as long as its library is loaded. A member is
/// written as its name, or as `(name, L"description")`:
///
///     ZEK_DEFINE_PROPERTY(Player, name, (score, L"Points so far."))
#define ZEK_DEFINE_PROPERTY(X, ...)                                                               \
  ZEK_DEFINE_CLASS(X)                                                                             \
  const ::zek::WideString X::g_propertyType(L"" #X);                                              \
  ::zek::PropertyAttributes X::g_propertyAttributes_;                                             \
  std::atomic<int> X::g_classProperties_flag_;                                                    \
  ::zek::Mutex X::g_classProperties_mutex_;                                                       \
  const bool X::g_registerProperty_ = X::registerProperty_();                                     \
  bool X::registerProperty_() {                                                                   \
    ::zek::registerPropertyConverters<::zek::Handle<X>>(g_propertyType);                          \
    ZEK_EACH_MEMBER(ZEK_MEMBER_ATTRIBUTE, X, __VA_ARGS__)                                         \
    return true;                                                                                  \
  }                                                                                               \
  const ::zek::PropertyAttributes& X::getPropertyAttributes_() {                                  \
    return ::zek::withAttributesOf<PropertyBase_>(g_propertyAttributes_, g_classProperties_flag_, \
                                                  g_classProperties_mutex_);                      \
  }                                                                                               \
  const ::zek::PropertyAttributes& X::getPropertyAttributes() const {                             \
    return getPropertyAttributes_();                                                              \
  }                                                                                               \
  const ::zek::WideString& X::getPropertyType() const {                                           \
    return g_propertyType;                                                                        \
  }

/// Defines what `ZEK_MESSAGE` declares. The stream form is that of the base, and then the listed
/// members in order:
///
///     ZEK_DEFINE_MESSAGE(NetStart, socketId, port)
#define ZEK_DEFINE_MESSAGE(X, ...)                                                                \
  ZEK_DEFINE_CUSTOM_MESSAGE(X, __VA_ARGS__)                                                       \
  constinit const ::zek::Mtbl X::_mtbl[] = {::zek::baseEntry<X, PropertyBase_>(),                 \
                                            ZEK_EACH_MEMBER(ZEK_MEMBER_ENTRY, X, __VA_ARGS__){}}; \
  void X::importFrom(::zek::InputStream& stream) {                                                \
    ::zek::readMembers(stream, *this, _mtbl);                                                     \
  }                                                                                               \
  void X::exportTo(::zek::OutputStream& stream) const {                                           \
    ::zek::writeMembers(stream, *this, _mtbl);                                                    \
  }

/// The same for a message whose `importFrom` and `exportTo` are written by hand.
#define ZEK_DEFINE_CUSTOM_MESSAGE(X, ...)             \
  ZEK_DEFINE_PROPERTY(X, __VA_ARGS__)                 \
  ::zek::Handle<::zek::Message> X::createMessage_() { \
    return new X;                                     \
  }                                                   \
  ::zek::Handle<X> X::clone() const {                 \
    return ::zek::Unknown::clone();                   \
  }

#define ZEK_MEMBER_ATTRIBUTE(X, name, ...)                                   \
  ::zek::addAttribute<X, decltype(X::name)>(g_propertyAttributes_, &X::name, \
                                            L"" #name __VA_OPT__(, ) __VA_ARGS__);

namespace zek {

template <class C, class T>
void addAttribute(PropertyAttributes& attributes, std::type_identity_t<T C::*> member,
                  const wchar_t* name, const wchar_t* description = nullptr) {
  PropertyAttributeHelper::registerPropertyAttribute(
      attributes,
      makePropertyAttribute<C, T>(name, member, name, description ? description : name));
}

/// Completes a class's attributes with its base's. That waits for their first use, by which time
/// every library has loaded.
template <class Base>
const PropertyAttributes& withAttributesOf(PropertyAttributes& attributes, std::atomic<int>& flag,
                                           Mutex& mutex) {
  if constexpr (std::derived_from<Base, Property>) {
    PropertyAttributeHelper::mergeOnce(attributes, Base::getPropertyAttributes_(), flag, mutex);
  }
  return attributes;
}

}  // namespace zek
