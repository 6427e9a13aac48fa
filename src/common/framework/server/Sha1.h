#pragma once

#include <array>
#include <cstdint>
#include <string_view>

namespace zek::digest {

using Sha1Digest = std::array<std::uint8_t, 20>;

/// SHA-1 (FIPS 180-1) of a whole message.
Sha1Digest sha1(std::string_view message);

/// HMAC (RFC 2104) over SHA-1.
Sha1Digest hmacSha1(std::string_view key, std::string_view message);

}  // namespace zek::digest
