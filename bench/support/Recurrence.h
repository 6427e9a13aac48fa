#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <vector>

namespace bench {

/// The scrambler's rolling key run over `size` bytes from `in` to `out`, which may be the same, a
/// word at a time, without its frames or its checks: what a floor pays for touching every byte the
/// way the secure transports do. `encoding` picks the direction; gives the running sum so that
/// nothing is optimised away.
inline std::uint32_t runRecurrence(const void* in, void* out, std::size_t size,
                                   std::uint32_t defaultKey, bool encoding) {
  const auto* from = static_cast<const std::uint8_t*>(in);
  auto* to = static_cast<std::uint8_t*>(out);
  std::uint32_t key = defaultKey, sum = 0;
  // Unrolled as the scrambler's own loops are, so that the floor is no slower than they.
#pragma GCC unroll 4
  for (std::size_t i = 0; i + 4 <= size; i += 4) {
    std::uint32_t word;
    std::memcpy(&word, from + i, 4);
    const std::uint32_t turned = word ^ key;
    const std::uint32_t plain = encoding ? word : turned;
    std::memcpy(to + i, &turned, 4);
    sum += plain;
    key *= plain;
    if (key == 0) key = defaultKey;
  }
  return sum;
}

/// Bytes that look random in every bit, as real payloads do to the key's test for 0.
inline std::vector<char> randomBytes(std::size_t size) {
  std::vector<char> bytes(size);
  std::uint64_t state = 1;
  for (std::size_t i = 0; i + 4 <= size; i += 4) {
    state = state * 6364136223846793005 + 1442695040888963407;
    const auto word = static_cast<std::uint32_t>(state >> 32);
    std::memcpy(&bytes[i], &word, 4);
  }
  return bytes;
}

}  // namespace bench
