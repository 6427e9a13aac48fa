#pragma once

#include <array>
#include <cstdint>
#include <cstdio>
#include <string>
#include <string_view>

#include "zek/common/Api.h"
#include "zek/core/MD5.h"

namespace zek::digest {

using Sha1Digest = std::array<std::uint8_t, 20>;

/// SHA-1 (FIPS 180-1) of a whole message.
ZEKCOMMON_API Sha1Digest sha1(std::string_view message);

/// HMAC (RFC 2104) over SHA-1.
ZEKCOMMON_API Sha1Digest hmacSha1(std::string_view key, std::string_view message);

/// SHA-1 of a file's bytes; false when `path` is null or the file does not open.
ZEKCOMMON_API bool sha1File(const wchar_t* path, Sha1Digest& digest);

/// How `reportSha1` writes a digest.
enum Sha1Report : int { kReportHex = 0, kReportDigit = 1 };

/// Appends the 20 bytes to `text` as "%02X" pairs or as decimal numbers, one blank between two; any
/// other kind appends an error text.
ZEKCOMMON_API void reportSha1(const Sha1Digest& digest, int kind, std::string& text);

/// Feeds `context` with the rest of `stream`, then closes the stream. A null stream adds nothing.
ZEKCOMMON_API void md5Update(MD5Context* context, std::FILE* stream);

}  // namespace zek::digest
