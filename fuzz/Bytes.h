#pragma once

#include <cstdint>
#include <span>

/// What the fuzzers share.
namespace fuzz {

using Bytes = std::span<const std::uint8_t>;

/// Splits off the first byte, which picks a variant; zero when there is none.
inline std::uint8_t takeByte(Bytes& bytes) {
  if (bytes.empty()) return 0;
  const std::uint8_t byte = bytes.front();
  bytes = bytes.subspan(1);
  return byte;
}

}  // namespace fuzz
