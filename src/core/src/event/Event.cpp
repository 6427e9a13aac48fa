#include "zek/core/Event.h"

#include <algorithm>
#include <cstdint>
#include <iterator>

namespace zek {

ZEK_DEFINE_CLASS(Event)

std::strong_ordering EventHandler::operator<=>(const EventHandler& other) const {
  if (classId_ != other.classId_) return classId_ <=> other.classId_;
  return callback_.getKey().compare(other.callback_.getKey().getBuffer()) <=> 0;
}

bool EventHandler::operator==(const EventHandler& other) const {
  return classId_ == other.classId_ && callback_ == other.callback_;
}

bool EventHandler::operator!=(const EventHandler& other) const {
  return !(*this == other);
}

bool EventHandler::operator<(const EventHandler& other) const {
  return (*this <=> other) < 0;
}

bool EventHandler::operator>(const EventHandler& other) const {
  return (*this <=> other) > 0;
}

bool EventHandler::operator<=(const EventHandler& other) const {
  return (*this <=> other) <= 0;
}

bool EventHandler::operator>=(const EventHandler& other) const {
  return (*this <=> other) >= 0;
}

/// The callbacks of one event class. They are numbered as they join, so that a fan-out finds its
/// place again whatever a callback did to the list.
class EventDispenser::HandlerList {
 public:
  using Callback = EventHandler::Callback;

  void add(const Callback& callback) {
    if (find(callback) == callbacks_.end()) callbacks_.emplace(nextNumber_++, callback);
  }

  void remove(const Callback& callback) {
    if (const auto entry = find(callback); entry != callbacks_.end()) callbacks_.erase(entry);
  }

  bool isEmpty() const { return callbacks_.empty(); }

  void call(const Event* event) const {
    for (auto entry = callbacks_.begin(); entry != callbacks_.end();) {
      const std::uint64_t number = entry->first;
      // What the last callback adds waits for the next event.
      const bool isLast = std::next(entry) == callbacks_.end();
      entry->second(event);
      if (isLast) return;
      entry = callbacks_.upper_bound(number);
    }
  }

 private:
  using Callbacks = std::map<std::uint64_t, Callback>;

  Callbacks::iterator find(const Callback& callback) {
    return std::ranges::find(callbacks_, callback, &Callbacks::value_type::second);
  }

  Callbacks callbacks_;
  std::uint64_t nextNumber_ = 0;
};

bool EventDispenser::addEventHandler(const EventHandler& handler) {
  std::shared_ptr<HandlerList>& list = handlerLists_[handler.getClassId()];
  if (!list) list = std::make_shared<HandlerList>();
  list->add(handler.getCallbackHandler());
  return true;
}

void EventDispenser::removeEventHandler(const EventHandler& handler) {
  const auto entry = handlerLists_.find(handler.getClassId());
  if (entry == handlerLists_.end()) return;
  entry->second->remove(handler.getCallbackHandler());
  if (entry->second->isEmpty()) handlerLists_.erase(entry);
}

EventDispenser& EventDispenser::operator+=(const EventHandler& handler) {
  addEventHandler(handler);
  return *this;
}

EventDispenser& EventDispenser::operator-=(const EventHandler& handler) {
  removeEventHandler(handler);
  return *this;
}

void EventDispenser::sendEvent(const Event* event) {
  if (!event) return;
  const auto entry = handlerLists_.find(event->getClassId());
  if (entry == handlerLists_.end()) return;
  // A handler may drop the list, or the whole dispenser.
  const std::shared_ptr<const HandlerList> list = entry->second;
  list->call(event);
}

}  // namespace zek
