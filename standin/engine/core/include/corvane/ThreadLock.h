#pragma once

#include <mutex>

#include "corvane/CoreApi.h"

namespace Corvane {

/// A lock that the thread holding it may take again. A copy is a new, free lock.
class QXCORE_API FThreadLock {
 public:
  FThreadLock() = default;
  FThreadLock(const FThreadLock&) {}
  FThreadLock& operator=(const FThreadLock&) { return *this; }

  void Lock() { mutex_.lock(); }
  void Unlock() { mutex_.unlock(); }

 private:
  std::recursive_mutex mutex_;
};

/// Holds a lock for as long as it lives.
class FScopeLock {
 public:
  explicit FScopeLock(FThreadLock& lock) : lock_(lock) { lock_.Lock(); }
  FScopeLock(const FScopeLock&) = delete;
  FScopeLock& operator=(const FScopeLock&) = delete;
  ~FScopeLock() { lock_.Unlock(); }

 private:
  FThreadLock& lock_;
};

}  // namespace Corvane
