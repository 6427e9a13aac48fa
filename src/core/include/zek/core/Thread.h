#pragma once

#include <memory>
#include <mutex>

#include "zek/core/System.h"

namespace zek {

/// Runs one system on a thread of its own, and is idle again when that system's loop has ended.
/// Dropping the last handle neither stops the system nor waits for it.
class ZEKCORE_API Thread : public virtual Unknown {
 public:
  static Handle<Thread> createInstance();
  static unsigned long getCurrentThreadId();

  /// Loads and starts the system, whose `exit` is then sure to run. False when it is already loaded
  /// or this thread is busy.
  virtual bool start(System* system);

  /// Shuts the system down and waits for the thread to end, unless called on that thread. Always
  /// true.
  virtual bool shutdown();

  /// Null when the thread is idle.
  Handle<System> getSystem();

 protected:
  Thread();
  ~Thread() override;

 private:
  class Worker;

  void main(System& system, Semaphore& started);

  std::mutex mutex_;
  Handle<System> system_;
  std::shared_ptr<Worker> worker_;
};

}  // namespace zek
