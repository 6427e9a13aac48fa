#include "zek/core/Tick.h"

#include <algorithm>

namespace zek {

Handle<Tick> Tick::createInstance() {
  return new Tick;
}

bool Tick::has(const Handler& handler) const {
  return std::ranges::find(*handlers_, handler) != handlers_->end();
}

template <class Change>
void Tick::change(Change change) {
  auto changed = std::make_shared<Handlers>(*handlers_);
  change(*changed);
  handlers_ = std::move(changed);
}

bool Tick::addTickHandler(const Handler& handler) {
  if (!has(handler)) change([&](Handlers& handlers) { handlers.push_back(handler); });
  return true;
}

bool Tick::addTickHandler(void (*function)(unsigned int)) {
  return addTickHandler(Handler(function));
}

void Tick::removeTickHandler(const Handler& handler) {
  if (has(handler)) change([&](Handlers& handlers) { std::erase(handlers, handler); });
}

void Tick::removeTickHandler(void (*function)(unsigned int)) {
  removeTickHandler(Handler(function));
}

void Tick::clearAllTickHandler() {
  if (!handlers_->empty()) handlers_ = std::make_shared<const Handlers>();
}

void Tick::onTick(unsigned int elapsedMs) {
  const std::shared_ptr<const Handlers> handlers = handlers_;
  for (const Handler& handler : *handlers) {
    // A handler may have removed another.
    if (handlers_ == handlers || has(handler)) handler(elapsedMs);
  }
}

}  // namespace zek
