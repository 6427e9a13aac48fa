#include "platform/Bytes.h"

#include <cpuid.h>
#include <emmintrin.h>
#include <algorithm>

namespace platform {
namespace {

constexpr std::size_t kPiece = sizeof(__m128i);
constexpr unsigned int kSseBit = 1u << 25;

/// The bytes before the first 16-byte boundary of the destination.
std::size_t headOf(const void* destination) {
  return (kPiece - reinterpret_cast<std::uintptr_t>(destination) % kPiece) % kPiece;
}

}  // namespace

bool hasSse() {
  unsigned int eax = 0, ebx = 0, ecx = 0, edx = 0;
  return __get_cpuid(1, &eax, &ebx, &ecx, &edx) && (edx & kSseBit) != 0;
}

void copyAroundCache(void* to, const void* from, std::size_t size) {
  auto* out = static_cast<std::uint8_t*>(to);
  const auto* in = static_cast<const std::uint8_t*>(from);
  const std::size_t head = std::min(headOf(out), size);
  std::memcpy(out, in, head);
  std::size_t done = head;
  for (; size - done >= kPiece; done += kPiece) {
    _mm_stream_si128(reinterpret_cast<__m128i*>(out + done),
                     _mm_loadu_si128(reinterpret_cast<const __m128i*>(in + done)));
  }
  std::memcpy(out + done, in + done, size - done);
  // The bypassing stores are ordered with all later ones.
  _mm_sfence();
}

void fillAroundCache(void* to, int value, std::size_t size) {
  auto* out = static_cast<std::uint8_t*>(to);
  const std::size_t head = std::min(headOf(out), size);
  std::memset(out, value, head);
  const __m128i pattern = _mm_set1_epi8(static_cast<char>(value));
  std::size_t done = head;
  for (; size - done >= kPiece; done += kPiece) {
    _mm_stream_si128(reinterpret_cast<__m128i*>(out + done), pattern);
  }
  std::memset(out + done, value, size - done);
  _mm_sfence();
}

}  // namespace platform
