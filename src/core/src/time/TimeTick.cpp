#include <atomic>

#include "platform/Clock.h"
#include "zek/core/Time.h"

namespace zek {
namespace {

constinit std::atomic<unsigned int (*)()> tickSource = &platform::millisecondTick;

}  // namespace

unsigned int getTimeTick() {
  return tickSource.load()();
}

void setTimeTickSource(unsigned int (*source)()) {
  tickSource = source ? source : &platform::millisecondTick;
}

}  // namespace zek
