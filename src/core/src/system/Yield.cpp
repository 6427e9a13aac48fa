#include "zek/core/Yield.h"

#include <chrono>
#include <thread>

namespace zek {

Handle<Yield> Yield::createInstance() {
  return createInstance(1);
}

Handle<Yield> Yield::createInstance(unsigned int ms) {
  return new Yield(ms);
}

void Yield::onTick(unsigned int) {
  if (pause_ == 0) return std::this_thread::yield();
  std::this_thread::sleep_for(std::chrono::milliseconds(pause_));
}

}  // namespace zek
