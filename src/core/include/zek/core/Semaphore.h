#pragma once

#include <cstdint>

#include "platform/Thread.h"

#include "zek/core/Unknown.h"

namespace zek {

/// Counts the signals through which threads wake each other.
class ZEKCORE_API Semaphore : public virtual Unknown {
 public:
  /// The time-out that never runs out.
  static constexpr unsigned int kForever = 0xFFFFFFFF;

  static Handle<Semaphore> createInstance();

  void signal();

  /// Waits up to `ms` for a signal, and takes one or all that are pending. False when none came.
  bool wait(unsigned int ms, bool takeAll);

  /// Waits until at most `count` signals are pending.
  void sync(int count);

 protected:
  Semaphore();
  ~Semaphore() override;

 private:
  platform::Lock mutex_;
  platform::Condition signalled_;
  platform::Condition taken_;
  std::int64_t pending_ = 0;
};

}  // namespace zek
