#include "zek/core/Semaphore.h"

#include <chrono>

namespace zek {

Semaphore::Semaphore() = default;
Semaphore::~Semaphore() = default;

Handle<Semaphore> Semaphore::createInstance() {
  return new Semaphore;
}

void Semaphore::signal() {
  const std::lock_guard guard(mutex_);
  ++pending_;
  signalled_.notify_one();
}

bool Semaphore::wait(unsigned int ms, bool takeAll) {
  std::unique_lock lock(mutex_);
  const auto isSignalled = [this] { return pending_ > 0; };
  // `ms` bounds the whole wait, also when another waiter takes a signal first.
  if (ms == kForever) {
    signalled_.wait(lock, isSignalled);
  } else if (!signalled_.wait_for(lock, std::chrono::milliseconds(ms), isSignalled)) {
    return false;
  }
  pending_ = takeAll ? 0 : pending_ - 1;
  taken_.notify_all();
  return true;
}

void Semaphore::sync(int count) {
  std::unique_lock lock(mutex_);
  taken_.wait(lock, [&] { return pending_ <= count; });
}

}  // namespace zek
