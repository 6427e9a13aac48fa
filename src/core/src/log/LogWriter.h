#pragma once

#include <mutex>
#include <vector>

#include "LogListeners.h"
#include "zek/core/System.h"

namespace zek {

/// The system on the log's thread, which hands queued lines to the listeners.
class LogWriter : public System {
 public:
  explicit LogWriter(LogListeners& listeners) : listeners_(listeners) {}

  /// Queues a line, on any thread. A burst costs one wake-up.
  void push(LogLine line);

  /// The loop ends only after it has delivered what is queued.
  bool shutdown() override;

  void onTick(unsigned int elapsedMs) override;

 private:
  LogListeners& listeners_;
  std::mutex mutex_;
  std::vector<LogLine> queued_;
  bool closing_ = false;
};

}  // namespace zek
