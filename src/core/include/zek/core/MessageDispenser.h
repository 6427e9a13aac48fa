#pragma once

#include <map>
#include <type_traits>
#include <typeinfo>

#include "zek/core/Api.h"
#include "zek/core/Callback.h"
#include "zek/core/Message.h"

namespace zek {

/// What is called for the messages of one class.
template <class R>
struct MessageHandler_T {
  unsigned int classId = 0;
  CallbackHandler<R, Message*> callback;
};

using MessageHandler = MessageHandler_T<void>;

/// Throws the exception of a dispenser with that result type for a message that it cannot place.
[[noreturn]] ZEKCORE_API void throwUnhandledMessage(const std::type_info& result,
                                                    const Message& message);

/// Hands each message to the handler of exactly its class; a base class's handler does not see it.
/// It belongs to the thread that dispatches, and a running handler may change it.
template <class R>
class MessageDispenser {
 public:
  using Callback = CallbackHandler<R, Message*>;

  /// Replaces the handler of that class. Always true.
  bool setMessageHandler(const MessageHandler_T<R>& handler) {
    handlers_[handler.classId] = handler;
    return true;
  }

  /// The method's parameter names the class.
  template <class M, class C>
  bool setMessageHandler(std::type_identity_t<C>* object, R (C::*method)(M*)) {
    return setMessageHandler({M::getClassId_(), Callback(object, method)});
  }

  /// Takes the messages of every class that has no handler of its own.
  void setDefaultMessageHandler(const Callback& callback) { defaultHandler_ = callback; }

  /// Removes every handler, the default one too.
  void clearMessageHandlers() {
    handlers_.clear();
    defaultHandler_ = Callback();
  }

  /// The handler of that class, or else the default one, which may be empty.
  Callback findMessageHandler(unsigned int classId) const {
    const auto entry = handlers_.find(classId);
    return entry != handlers_.end() ? entry->second.callback : defaultHandler_;
  }

  /// Gives the handler's result, and throws when there is no handler.
  R dispatchMessage(Message* message) const {
    if (!message) return R();
    const Callback callback = findMessageHandler(message->getClassId());
    if (!callback) throwUnhandledMessage(typeid(R), *message);
    return callback(message);
  }

 private:
  std::map<unsigned int, MessageHandler_T<R>> handlers_;
  Callback defaultHandler_;
};

}  // namespace zek
