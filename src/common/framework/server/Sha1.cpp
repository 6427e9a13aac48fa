#include "framework/server/Sha1.h"

#include <string>

namespace zek::digest {
namespace {

constexpr std::size_t kBlockSize = 64;

std::uint32_t rotateLeft(std::uint32_t value, int bits) {
  return value << bits | value >> (32 - bits);
}

void compress(std::uint32_t (&state)[5], const std::uint8_t* block) {
  std::uint32_t words[80];
  for (int i = 0; i < 16; ++i) {
    words[i] = std::uint32_t(block[4 * i]) << 24 | std::uint32_t(block[4 * i + 1]) << 16 |
               std::uint32_t(block[4 * i + 2]) << 8 | block[4 * i + 3];
  }
  for (int i = 16; i < 80; ++i) {
    words[i] = rotateLeft(words[i - 3] ^ words[i - 8] ^ words[i - 14] ^ words[i - 16], 1);
  }
  std::uint32_t a = state[0], b = state[1], c = state[2], d = state[3], e = state[4];
  for (int i = 0; i < 80; ++i) {
    std::uint32_t mixed, constant;
    if (i < 20) {
      mixed = (b & c) | (~b & d);
      constant = 0x5A827999;
    } else if (i < 40) {
      mixed = b ^ c ^ d;
      constant = 0x6ED9EBA1;
    } else if (i < 60) {
      mixed = (b & c) | (b & d) | (c & d);
      constant = 0x8F1BBCDC;
    } else {
      mixed = b ^ c ^ d;
      constant = 0xCA62C1D6;
    }
    const std::uint32_t next = rotateLeft(a, 5) + mixed + e + constant + words[i];
    e = d;
    d = c;
    c = rotateLeft(b, 30);
    b = a;
    a = next;
  }
  state[0] += a;
  state[1] += b;
  state[2] += c;
  state[3] += d;
  state[4] += e;
}

}  // namespace

Sha1Digest sha1(std::string_view message) {
  std::uint32_t state[5] = {0x67452301, 0xEFCDAB89, 0x98BADCFE, 0x10325476, 0xC3D2E1F0};
  // The message, a 1 bit, zeros up to 8 bytes before a block's end, and the length in bits.
  std::string padded(message);
  padded += '\x80';
  while (padded.size() % kBlockSize != kBlockSize - 8) padded += '\0';
  const std::uint64_t bits = static_cast<std::uint64_t>(message.size()) * 8;
  for (int shift = 56; shift >= 0; shift -= 8) padded += static_cast<char>(bits >> shift);
  for (std::size_t offset = 0; offset < padded.size(); offset += kBlockSize) {
    compress(state, reinterpret_cast<const std::uint8_t*>(padded.data() + offset));
  }
  Sha1Digest digest;
  for (int i = 0; i < 20; ++i)
    digest[i] = static_cast<std::uint8_t>(state[i / 4] >> (24 - 8 * (i % 4)));
  return digest;
}

Sha1Digest hmacSha1(std::string_view key, std::string_view message) {
  std::string block(kBlockSize, '\0');
  if (key.size() > kBlockSize) {
    const Sha1Digest hashed = sha1(key);
    block.replace(0, hashed.size(), reinterpret_cast<const char*>(hashed.data()), hashed.size());
  } else {
    block.replace(0, key.size(), key);
  }
  std::string inner = block, outer = block;
  for (std::size_t i = 0; i < kBlockSize; ++i) {
    inner[i] = static_cast<char>(inner[i] ^ 0x36);
    outer[i] = static_cast<char>(outer[i] ^ 0x5C);
  }
  const Sha1Digest innerDigest = sha1(inner.append(message));
  return sha1(outer.append(reinterpret_cast<const char*>(innerDigest.data()), innerDigest.size()));
}

}  // namespace zek::digest
