#pragma once

#include <cstdint>
#include <cstring>

#include "zek/core/Api.h"
#include "zek/core/String.h"

namespace zek {

class InputStream;
class OutputStream;

/// The six bytes of an identifier that name the process which made it.
struct ZEKCORE_API uuid_node_t {
  std::uint8_t bytes[6] = {};

  /// Twelve hexadecimal digits; `text` needs room for 13 characters. Always true.
  bool convertToString(wchar_t* const text) const;
  WideString convertToString() const;

  /// A failure leaves zeros. The pointer form ignores what follows the digits.
  bool convertFromString(const wchar_t* const text);
  bool convertFromString(const WideString& text);

  /// -1, 0 or 1, by a signed 32-bit word and then a signed 16-bit one.
  int compare(const uuid_node_t& other) const;

  bool operator==(const uuid_node_t&) const = default;
  bool operator<(const uuid_node_t& other) const { return compare(other) < 0; }
};

/// A 128-bit identifier with the fields of RFC 4122, all zero at first. Its stream form, text and
/// order all follow its bytes as they lie in memory, not the RFC.
struct ZEKCORE_API Uuid {
  std::uint32_t time_low = 0;
  std::uint16_t time_mid = 0;
  std::uint16_t time_hi_and_version = 0;
  std::uint8_t clock_seq_hi_and_reserved = 0;
  std::uint8_t clock_seq_low = 0;
  uuid_node_t node;

  /// Two words at once: the fields leave no gaps between them.
  bool isNull() const {
    std::uint64_t halves[2];
    std::memcpy(halves, this, sizeof halves);
    return (halves[0] | halves[1]) == 0;
  }

  /// Becomes a new time-based identifier.
  Uuid& generate();

  /// 36 characters, grouped 8-4-4-4-12. Hosts declare it without const; a constant identifier
  /// has `uuid_convertToString`.
  WideString convertToString();

  /// A failure leaves the null identifier.
  bool convertFromString(const WideString& text);

  bool operator==(const Uuid&) const = default;
  bool operator<(const Uuid& other) const;
};
static_assert(sizeof(Uuid) == 16);

/// Makes a time-based identifier (version 1), on any thread. Always 1.
ZEKCORE_API int uuid_create(Uuid& out);

/// Makes the identifier (version 3) of a name of `length` bytes in the namespace `nsid`.
ZEKCORE_API void uuid_create_md5_from_name(Uuid& out, const Uuid& nsid, const void* name,
                                           int length);

/// -1, 0 or 1, by four signed 32-bit words.
ZEKCORE_API int uuid_compare(const Uuid& a, const Uuid& b);

/// `text` needs room for 37 characters. Always true.
ZEKCORE_API bool uuid_convertToString(const Uuid& id, wchar_t* const text);
ZEKCORE_API WideString uuid_convertToString(const Uuid& id);

/// A failure gives the null identifier. The pointer form ignores what follows the 36 characters.
ZEKCORE_API bool uuid_convertFromString(Uuid& id, const wchar_t* const text);
ZEKCORE_API Uuid uuid_convertFromString(const WideString& text);

ZEKCORE_API InputStream& operator>>(InputStream& stream, Uuid& id);
ZEKCORE_API OutputStream& operator<<(OutputStream& stream, const Uuid& id);

}  // namespace zek
