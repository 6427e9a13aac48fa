#pragma once

#include <compare>
#include <map>
#include <memory>
#include <type_traits>
#include <utility>

#include "zek/core/Callback.h"
#include "zek/core/Unknown.h"

namespace zek {

/// The base of all notifications. Handlers see the very object, on the sender's thread.
class ZEKCORE_API Event : public virtual Unknown {
 public:
  ZEK_CLASS(Event)

 protected:
  Event() = default;
};

/// A callback for the events of exactly one class: it does not see those of a derived class.
class ZEKCORE_API EventHandler {
 public:
  using Callback = CallbackHandler<void, const Event*>;

  EventHandler() = default;
  EventHandler(unsigned int classId, Callback callback)
      : classId_(classId), callback_(std::move(callback)) {}

  /// The parameter of the function or member function names the event class.
  template <class E>
  EventHandler(void (*function)(const E*)) : EventHandler(E::getClassId_(), function) {}

  template <class E, class C>
  EventHandler(std::type_identity_t<C>* object, void (C::*method)(const E*))
      : EventHandler(E::getClassId_(), Callback(object, method)) {}

  const unsigned int& getClassId() const { return classId_; }
  const Callback& getCallbackHandler() const { return callback_; }

  void operator()(const Event* event) const { callback_(event); }

  void setNull() { callback_ = {}; }
  bool isNull() const { return !callback_; }

  /// By class id, then by callback. Each comparison is a function of the library's own, since
  /// hosts link against them.
  bool operator==(const EventHandler& other) const;
  bool operator!=(const EventHandler& other) const;
  bool operator<(const EventHandler& other) const;
  bool operator>(const EventHandler& other) const;
  bool operator<=(const EventHandler& other) const;
  bool operator>=(const EventHandler& other) const;
  std::strong_ordering operator<=>(const EventHandler& other) const;

 private:
  unsigned int classId_ = 0;
  Callback callback_;
};

/// Calls the handlers of an event's class, in the order they were added. It belongs to one thread.
/// A handler may add and remove handlers, and even destroy the dispenser. A copy shares the lists
/// of the classes that had handlers when it was made.
class ZEKCORE_API EventDispenser {
 public:
  /// Adds the handler unless an equal one is there. Always true.
  bool addEventHandler(const EventHandler& handler);
  void removeEventHandler(const EventHandler& handler);

  template <class E, class C>
  bool addEventHandler(std::type_identity_t<C>* object, void (C::*method)(const E*)) {
    return addEventHandler(EventHandler(object, method));
  }

  template <class E, class C>
  void removeEventHandler(std::type_identity_t<C>* object, void (C::*method)(const E*)) {
    removeEventHandler(EventHandler(object, method));
  }

  EventDispenser& operator+=(const EventHandler& handler);
  EventDispenser& operator-=(const EventHandler& handler);

  /// Returns after the last handler. What a handler throws passes to the caller.
  void sendEvent(const Event* event);

  void clear() { handlerLists_.clear(); }

 private:
  class HandlerList;

  std::map<unsigned int, std::shared_ptr<HandlerList>> handlerLists_;
};

}  // namespace zek
