#include <cstdint>

#include "platform/Export.h"
#include "platform/Thread.h"

// A library opened at run time with a copy of the platform layer of its own, whose thread-local
// storage the loader places only as it opens it.
extern "C" PLATFORM_EXPORT std::uint32_t moduleThreadId() {
  return platform::currentThreadId();
}
