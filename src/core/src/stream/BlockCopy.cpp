#include "src/stream/BlockCopy.h"

#include <cpuid.h>
#include <emmintrin.h>

#include <cstdint>
#include <cstring>
#include <type_traits>

namespace zek {
namespace {

/// From this size on a block is copied and filled around the cache, which it would mostly push
/// out anyway. Below it the C library is faster: blocks of a few KiB read back soon after, as a
/// memory stream's are, were four times as slow to pass through when 128 bytes sufficed.
constexpr std::size_t kStreamingSize = std::size_t{1} << 20;
constexpr std::size_t kPiece = sizeof(__m128i);
constexpr unsigned int kSseBit = 1u << 25;

bool hasSse() {
  unsigned int eax = 0, ebx = 0, ecx = 0, edx = 0;
  return __get_cpuid(1, &eax, &ebx, &ecx, &edx) && (edx & kSseBit) != 0;
}

/// The bytes before the first 16-byte boundary of the destination.
std::size_t headOf(const void* destination) {
  return (kPiece - reinterpret_cast<std::uintptr_t>(destination) % kPiece) % kPiece;
}

/// Large blocks go around the cache, in aligned 16-byte stores.
void* streamingCopy(void* destination, const void* source, std::size_t size) {
  if (size < kStreamingSize) return std::memcpy(destination, source, size);
  auto* out = static_cast<std::uint8_t*>(destination);
  const auto* in = static_cast<const std::uint8_t*>(source);
  const std::size_t head = headOf(out);
  std::memcpy(out, in, head);
  std::size_t done = head;
  for (; size - done >= kPiece; done += kPiece) {
    _mm_stream_si128(reinterpret_cast<__m128i*>(out + done),
                     _mm_loadu_si128(reinterpret_cast<const __m128i*>(in + done)));
  }
  std::memcpy(out + done, in + done, size - done);
  // The bypassing stores are ordered with all later ones.
  _mm_sfence();
  return destination;
}

void* streamingFill(void* destination, int value, std::size_t size) {
  if (size < kStreamingSize) return std::memset(destination, value, size);
  auto* out = static_cast<std::uint8_t*>(destination);
  const std::size_t head = headOf(out);
  std::memset(out, value, head);
  const __m128i pattern = _mm_set1_epi8(static_cast<char>(value));
  std::size_t done = head;
  for (; size - done >= kPiece; done += kPiece) {
    _mm_stream_si128(reinterpret_cast<__m128i*>(out + done), pattern);
  }
  std::memset(out + done, value, size - done);
  _mm_sfence();
  return destination;
}

template <class Routine>
Routine settle(Routine& pointer, std::type_identity_t<Routine> withSse,
               std::type_identity_t<Routine> plain) {
  const Routine chosen = hasSse() ? withSse : plain;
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
