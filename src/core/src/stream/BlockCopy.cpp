#include "src/stream/BlockCopy.h"

#include <cstring>
#include <type_traits>

#include "platform/Bytes.h"

namespace zek {
namespace {

/// From this size on a block is copied and filled around the cache, which it would mostly push
/// out anyway. Below it the C library is faster: blocks of a few KiB read back soon after, as a
/// memory stream's are, were four times as slow to pass through when 128 bytes sufficed.
constexpr std::size_t kStreamingSize = std::size_t{1} << 20;

void* streamingCopy(void* destination, const void* source, std::size_t size) {
  if (size < kStreamingSize) return std::memcpy(destination, source, size);
  platform::copyAroundCache(destination, source, size);
  return destination;
}

void* streamingFill(void* destination, int value, std::size_t size) {
  if (size < kStreamingSize) return std::memset(destination, value, size);
  platform::fillAroundCache(destination, value, size);
  return destination;
}

template <class Routine>
Routine settle(Routine& pointer, std::type_identity_t<Routine> withSse,
               std::type_identity_t<Routine> plain) {
  const Routine chosen = platform::hasSse() ? withSse : plain;
  // Two first calls at once store the same.
  std::atomic_ref(pointer).store(chosen, std::memory_order_relaxed);
  return chosen;
}

void* firstCopy(void* destination, const void* source, std::size_t size) {
  return settle(__memcpy__, &streamingCopy, &std::memcpy)(destination, source, size);
}

void* firstFill(void* destination, int value, std::size_t size) {
  return settle(__memset__, &streamingFill, &std::memset)(destination, value, size);
}

}  // namespace

void* (*__memcpy__)(void*, const void*, std::size_t) = firstCopy;
void* (*__memset__)(void*, int, std::size_t) = firstFill;

}  // namespace zek
