#pragma once

#include <memory>
#include <vector>

#include "zek/core/Callback.h"
#include "zek/core/System.h"

namespace zek {

/// A task that calls its handlers on each tick, in the order they were added. A handler that is
/// added during a tick waits for the next; one that is removed is not called again.
class ZEKCORE_API Tick : public System::Task {
 public:
  using Handler = CallbackHandler<void, unsigned int>;

  static Handle<Tick> createInstance();

  /// Adds the handler unless an equal one is there. Always true.
  bool addTickHandler(const Handler& handler);
  bool addTickHandler(void (*function)(unsigned int));

  void removeTickHandler(const Handler& handler);
  void removeTickHandler(void (*function)(unsigned int));
  void clearAllTickHandler();

  void onTick(unsigned int elapsedMs) override;

 protected:
  Tick() = default;

 private:
  using Handlers = std::vector<Handler>;

  bool has(const Handler& handler) const;
  /// Puts a changed copy of the list in its place.
  template <class Change>
  void change(Change change);

  /// Replaced whole by each change, so that a tick walks it without a copy of its own.
  std::shared_ptr<const Handlers> handlers_ = std::make_shared<const Handlers>();
};

}  // namespace zek
