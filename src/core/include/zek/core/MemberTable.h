#pragma once

#include <cstdint>

#include "zek/core/Api.h"
#include "zek/core/MemberList.h"
#include "zek/core/Stream.h"
#include "zek/core/Void.h"

/// Gives the plain value class `X` stream operators, so that it can be a member of a message. It
/// goes in a public section of the class, and `ZEK_DEFINE_MEMBER_TABLE` in its source file.
#define ZEK_MEMBER_TABLE(X)                                                             \
 private:                                                                               \
  static const ::zek::Mtbl _mtbl[];                                                     \
                                                                                        \
 public:                                                                                \
  friend ::zek::InputStream& operator>>(::zek::InputStream& stream, X& value) {         \
    return ::zek::readMembers(stream, value, _mtbl);                                    \
  }                                                                                     \
  friend ::zek::OutputStream& operator<<(::zek::OutputStream& stream, const X& value) { \
    return ::zek::writeMembers(stream, value, _mtbl);                                   \
  }

/// Lists the members of `X` in the order of its stream form.
#define ZEK_DEFINE_MEMBER_TABLE(X, ...) \
  constinit const ::zek::Mtbl X::_mtbl[] = {ZEK_EACH_MEMBER(ZEK_MEMBER_ENTRY, X, __VA_ARGS__){}};

#define ZEK_MEMBER_ENTRY(X, name, ...) ::zek::memberEntry<X, &X::name>(),

namespace zek {

/// One entry of a member table, which spells out a stream form part by part. The functions get the
/// stream and the address `offset` bytes into the object. A default entry ends the table.
struct Mtbl {
  static constexpr std::int32_t kEnd = -1;

  std::int32_t offset = kEnd;
  Void& (*read)(Void& stream, Void& part) = nullptr;
  Void& (*write)(Void& stream, const Void& part) = nullptr;
};

/// Run every entry of the table, and give the stream back.
ZEKCORE_API Void& readMtbl(Void& stream, Void& object, const Mtbl* table);
ZEKCORE_API Void& writeMtbl(Void& stream, const Void& object, const Mtbl* table);

template <class X>
InputStream& readMembers(InputStream& stream, X& object, const Mtbl* table) {
  readMtbl(*toVoid(&stream), *toVoid(&object), table);
  return stream;
}

template <class X>
OutputStream& writeMembers(OutputStream& stream, const X& object, const Mtbl* table) {
  writeMtbl(*toVoid(&stream), *toVoid(&object), table);
  return stream;
}

/// The entry that streams a member of `X` with its own operators. It takes the whole object and
/// follows the member pointer, since a class with a virtual base has no portable offsets.
template <class X, auto member>
constexpr Mtbl memberEntry() {
  return {0,
          [](Void& stream, Void& object) -> Void& {
            fromVoid<InputStream>(&stream) >> fromVoid<X>(&object).*member;
            return stream;
          },
          [](Void& stream, const Void& object) -> Void& {
            fromVoid<OutputStream>(&stream) << fromVoid<X>(&object).*member;
            return stream;
          }};
}

/// The entry that streams the `Base` part of an `X`.
template <class X, class Base>
constexpr Mtbl baseEntry() {
  return {0,
          [](Void& stream, Void& object) -> Void& {
            fromVoid<X>(&object).Base::importFrom(fromVoid<InputStream>(&stream));
            return stream;
          },
          [](Void& stream, const Void& object) -> Void& {
            fromVoid<X>(&object).Base::exportTo(fromVoid<OutputStream>(&stream));
            return stream;
          }};
}

}  // namespace zek
