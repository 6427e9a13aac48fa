#pragma once

#include <atomic>
#include <cstddef>

#include "zek/core/Buffer.h"

namespace zek {

/// Copies through `__memcpy__`, which another thread may be settling at its first call. The blocks
/// must not overlap.
inline void copyBytes(void* destination, const void* source, std::size_t size) {
  if (size > 0)
    std::atomic_ref(__memcpy__).load(std::memory_order_relaxed)(destination, source, size);
}

}  // namespace zek
