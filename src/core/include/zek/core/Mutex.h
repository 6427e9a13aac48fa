#pragma once

#include <mutex>

namespace zek {

/// A lock that the thread holding it may take again.
class Mutex {
 public:
  void lock() { mutex_.lock(); }
  void unlock() { mutex_.unlock(); }

 private:
  std::recursive_mutex mutex_;
};

/// Holds a mutex for a scope.
class MutexGuard {
 public:
  explicit MutexGuard(Mutex* mutex) : mutex_(mutex) { mutex_->lock(); }
  explicit MutexGuard(Mutex& mutex) : MutexGuard(&mutex) {}
  MutexGuard(const MutexGuard&) = delete;
  MutexGuard& operator=(const MutexGuard&) = delete;
  ~MutexGuard() { mutex_->unlock(); }

 private:
  Mutex* mutex_;
};

}  // namespace zek
