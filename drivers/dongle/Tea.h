#pragma once

#include <array>
#include <cstdint>
#include <optional>

namespace mepsin {

using TeaKey = std::array<std::uint32_t, 4>;

/// The key that the receiver's firmware enciphers with, from the setting MEPSIN_REPORT_KEY.
/// A malformed one gives nothing, and is reported on standard error the first time.
std::optional<TeaKey> ReadKeySetting();

/// Deciphers two little-endian words in place, with the Tiny Encryption Algorithm.
void TeaDecryptBlock(std::uint8_t* block, const TeaKey& key);

}  // namespace mepsin
