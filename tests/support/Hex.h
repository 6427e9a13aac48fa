#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace test {

using Bytes = std::vector<std::uint8_t>;

/// The bytes of a text such as "0A ff00"; blanks are skipped.
Bytes fromHex(std::string_view text);

/// The bytes as "0A FF 00".
std::string toHex(const void* bytes, std::size_t size);
inline std::string toHex(const Bytes& bytes) {
  return toHex(bytes.data(), bytes.size());
}

}  // namespace test
