#include "zek/core/Random.h"

#include <atomic>

#include "platform/Random.h"

namespace zek {
namespace {

constinit std::atomic<platform::Random> generator{platform::Random()};

}  // namespace

int rand() {
  platform::Random before = generator;
  for (;;) {
    platform::Random after = before;
    const int number = after.next();
    if (generator.compare_exchange_weak(before, after)) return number;
  }
}

void srand(unsigned int seed) {
  generator = platform::Random(seed);
}

}  // namespace zek
