#include "zek/core/Semaphore.h"

#include <chrono>
#include <mutex>

namespace zek {

Semaphore::Semaphore() = default;
Semaphore::~Semaphore() = default;

Handle<Semaphore> Semaphore::createInstance() {
  return new Semaphore;
}

void Semaphore::signal() {
  const std::lock_guard guard(mutex_);
  ++pending_;
  signalled_.notifyOne();
}

bool Semaphore::wait(unsigned int ms, bool takeAll) {
  using Clock = std::chrono::steady_clock;
  const std::lock_guard guard(mutex_);
  // `ms` bounds the whole wait, also when another waiter takes a signal first.
  const Clock::time_point end = Clock::now() + std::chrono::milliseconds(ms);
  while (pending_ <= 0) {
    unsigned int left = ms;
    if (ms != kForever) {
      const auto rest = std::chrono::ceil<std::chrono::milliseconds>(end - Clock::now()).count();
      if (rest <= 0) return false;
      left = static_cast<unsigned int>(rest);
    }
    // A wait that ran out is the end, even when the system's clock tells it a little early.
    if (!signalled_.wait(mutex_, left) && pending_ <= 0) return false;
  }
  pending_ = takeAll ? 0 : pending_ - 1;
  taken_.notifyAll();
  return true;
}

void Semaphore::sync(int count) {
  const std::lock_guard guard(mutex_);
  while (pending_ > count) taken_.wait(mutex_, platform::Condition::kForever);
}

}  // namespace zek
