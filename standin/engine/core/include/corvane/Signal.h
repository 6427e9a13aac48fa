#pragma once

#include <functional>
#include <list>
#include <memory>

#include "corvane/ThreadLock.h"

namespace Corvane {

/// Keeps a listener connected. Once it is destroyed or reset, the listener is not called again.
using FConnection = std::shared_ptr<void>;

/// Calls its listeners in the order of their connection, on the caller's thread and one thread at
/// a time. It must outlive its connections, and a listener must not end its own.
template <class... Arguments>
class TSignal {
 public:
  using Listener = std::function<void(Arguments...)>;

  [[nodiscard]] FConnection Connect(Listener listener) {
    const FScopeLock hold(lock_);
    const auto place = listeners_.insert(listeners_.end(), std::move(listener));
    return FConnection(this, [this, place](void*) {
      const FScopeLock holdToErase(lock_);
      listeners_.erase(place);
    });
  }

  void Emit(Arguments... arguments) {
    const FScopeLock hold(lock_);
    for (const Listener& listener : listeners_) listener(arguments...);
  }

 private:
  FThreadLock lock_;
  std::list<Listener> listeners_;
};

}  // namespace Corvane
