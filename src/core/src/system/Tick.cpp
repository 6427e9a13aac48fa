#include "zek/core/Tick.h"

#include <algorithm>

namespace zek {

Handle<Tick> Tick::createInstance() {
  return new Tick;
}

bool Tick::has(const Handler& handler) const {
  return std::ranges::find(handlers_, handler) != handlers_.end();
}

bool Tick::addTickHandler(const Handler& handler) {
  if (!has(handler)) handlers_.push_back(handler);
  return true;
}

bool Tick::addTickHandler(void (*function)(unsigned int)) {
  return addTickHandler(Handler(function));
}

void Tick::removeTickHandler(const Handler& handler) {
  std::erase(handlers_, handler);
}

void Tick::removeTickHandler(void (*function)(unsigned int)) {
  removeTickHandler(Handler(function));
}

void Tick::clearAllTickHandler() {
  handlers_.clear();
}

void Tick::onTick(unsigned int elapsedMs) {
  for (const Handler& handler : std::vector(handlers_)) {
    if (has(handler)) handler(elapsedMs);
  }
}

}  // namespace zek
