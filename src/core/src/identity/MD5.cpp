#include "zek/core/MD5.h"

#include <algorithm>
#include <bit>
#include <cstddef>
#include <cstdint>

#include "platform/Bytes.h"

namespace zek {
namespace {

constexpr unsigned int kBlockSize = sizeof(MD5Context::buffer);

/// The integer parts of 2^32 |sin(step + 1)|.
constexpr std::uint32_t kSines[64] = {
    0xd76aa478, 0xe8c7b756, 0x242070db, 0xc1bdceee, 0xf57c0faf, 0x4787c62a, 0xa8304613, 0xfd469501,
    0x698098d8, 0x8b44f7af, 0xffff5bb1, 0x895cd7be, 0x6b901122, 0xfd987193, 0xa679438e, 0x49b40821,
    0xf61e2562, 0xc040b340, 0x265e5a51, 0xe9b6c7aa, 0xd62f105d, 0x02441453, 0xd8a1e681, 0xe7d3fbc8,
    0x21e1cde6, 0xc33707d6, 0xf4d50d87, 0x455a14ed, 0xa9e3e905, 0xfcefa3f8, 0x676f02d9, 0x8d2a4c8a,
    0xfffa3942, 0x8771f681, 0x6d9d6122, 0xfde5380c, 0xa4beea44, 0x4bdecfa9, 0xf6bb4b60, 0xbebfbc70,
    0x289b7ec6, 0xeaa127fa, 0xd4ef3085, 0x04881d05, 0xd9d4d039, 0xe6db99e5, 0x1fa27cf8, 0xc4ac5665,
    0xf4292244, 0x432aff97, 0xab9423a7, 0xfc93a039, 0x655b59c3, 0x8f0ccc92, 0xffeff47d, 0x85845dd1,
    0x6fa87e4f, 0xfe2ce6e0, 0xa3014314, 0x4e0811a1, 0xf7537e82, 0xbd3af235, 0x2ad7d2bb, 0xeb86d391,
};

/// By round, and by step within the round modulo 4.
constexpr int kRotations[4][4] = {
    {7, 12, 17, 22}, {5, 9, 14, 20}, {4, 11, 16, 23}, {6, 10, 15, 21}};

std::uint32_t mix(int round, std::uint32_t b, std::uint32_t c, std::uint32_t d) {
  if (round == 0) return (b & c) | (~b & d);
  if (round == 1) return (d & b) | (~d & c);
  return round == 2 ? b ^ c ^ d : c ^ (b | ~d);
}

int wordOfStep(int step) {
  constexpr int kFirst[] = {0, 1, 5, 0}, kStride[] = {1, 5, 3, 7};
  return (kFirst[step / 16] + kStride[step / 16] * step) % 16;
}

std::uint64_t bitCount(const MD5Context& context) {
  return std::uint64_t{context.count[1]} << 32 | context.count[0];
}

unsigned int pendingBytes(const MD5Context& context) {
  return context.count[0] / 8 % kBlockSize;
}

}  // namespace

void MD5Transform(unsigned int* const state, const unsigned char* const block) {
  std::uint32_t a = state[0], b = state[1], c = state[2], d = state[3];
#pragma GCC unroll 64
  for (int step = 0; step < 64; ++step) {
    const auto word =
        platform::loadLittle<std::uint32_t>(block + std::ptrdiff_t{4} * wordOfStep(step));
    const std::uint32_t sum = a + mix(step / 16, b, c, d) + kSines[step] + word;
    a = d;
    d = c;
    c = b;
    b += std::rotl(sum, kRotations[step / 16][step % 4]);
  }
  state[0] += a;
  state[1] += b;
  state[2] += c;
  state[3] += d;
}

void MD5Init(MD5Context* context) {
  *context = {{0x67452301, 0xefcdab89, 0x98badcfe, 0x10325476}, {}, {}};
}

void MD5Update(MD5Context* context, const void* data, unsigned int length) {
  unsigned int pending = pendingBytes(*context);
  const std::uint64_t bits = bitCount(*context) + std::uint64_t{length} * 8;
  context->count[0] = static_cast<unsigned int>(bits);
  context->count[1] = static_cast<unsigned int>(bits >> 32);

  for (auto* bytes = static_cast<const unsigned char*>(data); length > 0; pending = 0) {
    const unsigned int taken = std::min(length, kBlockSize - pending);
    std::copy_n(bytes, taken, context->buffer + pending);
    if (pending + taken == kBlockSize) MD5Transform(context->state, context->buffer);
    bytes += taken;
    length -= taken;
  }
}

void MD5Final(unsigned char* const digest, MD5Context* context) {
  constexpr unsigned char kPadding[kBlockSize] = {0x80};
  std::uint8_t length[8];
  platform::storeLittle(length, bitCount(*context));
  const unsigned int overhang = (pendingBytes(*context) + sizeof length) % kBlockSize;
  MD5Update(context, kPadding, kBlockSize - overhang);
  MD5Update(context, length, sizeof length);
  for (int i = 0; i < 4; ++i)
    platform::storeLittle(digest + std::ptrdiff_t{4} * i, context->state[i]);
}

void MD5Final(MD5Checksum* digest, MD5Context* context) {
  if (digest->setBufferSize(MD5Checksum::kSize) != MD5Checksum::kSize) return;
  MD5Final(static_cast<unsigned char*>(digest->getBuffer()), context);
}

WideString MD5Checksum::convertToString() {
  if (getBufferSize() != kSize) return L"00000000000000000000000000000000";
  return convertToHex();
}

bool MD5Checksum::convertFromString(const WideString& text) {
  if (text.getLength() == 2 * kSize && convertFromHex(text)) return getBufferSize() == kSize;
  setBufferSize(0);
  return false;
}

}  // namespace zek
