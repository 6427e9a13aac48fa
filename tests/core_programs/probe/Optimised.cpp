#include "Probe.h"
#include "platform/Export.h"

// Built optimised, so that this function keeps no frame pointer and its variables lie relative to
// the stack pointer.
namespace probe {

[[gnu::noinline]] PLATFORM_EXPORT void failOptimised(int* pointer) {
  static volatile int kept = 33;
  volatile int first = 11;
  volatile int second = 22;
  *pointer = first + second + kept;
}

}  // namespace probe
