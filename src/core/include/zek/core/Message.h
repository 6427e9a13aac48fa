#pragma once

#include <concepts>
#include <typeinfo>

#include "zek/core/Api.h"
#include "zek/core/MemberTable.h"
#include "zek/core/Property.h"
#include "zek/core/Stream.h"

/// Declares `X`, derived from `Base`, as a message class. It goes in a public section of the class,
/// and `ZEK_DEFINE_MESSAGE` of PropertyDefinition.h in its source file. Its `clone` is const, as
/// `Unknown::clone` is, since copying a message leaves it as it was: a message reached through a
/// const object or reference can be copied too.
#define ZEK_MESSAGE(X, Base)                             \
  ZEK_PROPERTY(X, Base)                                  \
 private:                                                \
  static const ::zek::Mtbl _mtbl[];                      \
                                                         \
 public:                                                 \
  static ::zek::Handle<::zek::Message> createMessage_(); \
  ::zek::Handle<X> clone() const;                        \
  void importFrom(::zek::InputStream& stream) override;  \
  void exportTo(::zek::OutputStream& stream) const override;

namespace zek {

/// The base of everything that travels between systems or over the network: a property class with
/// a stream form. Nothing marks the end of that form, so `importFrom` must read exactly what
/// `exportTo` wrote. Messages cross threads as bytes, and need no locks.
class ZEKCORE_API Message : public Property {
 public:
  /// How deep handles may nest in a stream that is read.
  static constexpr int kMaxDepth = 64;

  ZEK_MESSAGE(Message, Property)
};

/// The stream form of exactly the class `M`, whatever the object's own class is.
template <std::derived_from<Message> M>
InputStream& operator>>(InputStream& stream, M& message) {
  message.M::importFrom(stream);
  return stream;
}

template <std::derived_from<Message> M>
OutputStream& operator<<(OutputStream& stream, const M& message) {
  message.M::exportTo(stream);
  return stream;
}

/// A handle is the letter O, the class id and the message, or the letter o alone when it is null.
/// Reading throws unless the class is registered and passes `suits`; `wanted` is for the error
/// text.
ZEKCORE_API Handle<Message> readMessageHandle(InputStream& stream, const std::type_info& wanted,
                                              bool (*suits)(const Message* message));
ZEKCORE_API void writeMessageHandle(OutputStream& stream, const Message* message);

template <std::derived_from<Message> M>
InputStream& operator>>(InputStream& stream, Handle<M>& handle) {
  handle = readMessageHandle(stream, typeid(M), [](const Message* message) {
    return dynamic_cast<const M*>(message) != nullptr;
  });
  return stream;
}

template <std::derived_from<Message> M>
OutputStream& operator<<(OutputStream& stream, const Handle<M>& handle) {
  writeMessageHandle(stream, handle.get());
  return stream;
}

}  // namespace zek
