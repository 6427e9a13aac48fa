#pragma once

#include "zek/core/Api.h"
#include "zek/core/Buffer.h"
#include "zek/core/String.h"

namespace zek {

/// An MD5 digest (RFC 1321) in the making.
struct MD5Context {
  unsigned int state[4];
  /// The length so far in bits, low word first.
  unsigned int count[2];
  unsigned char buffer[64];
};

/// The 16 bytes of a digest, or none.
class ZEKCORE_API MD5Checksum : public Buffer {
 public:
  static constexpr int kSize = 16;

  /// 32 hexadecimal digits; all zeros without a digest.
  WideString convertToString();

  /// A failure leaves the checksum empty.
  bool convertFromString(const WideString& text);
};

ZEKCORE_API void MD5Init(MD5Context* context);
ZEKCORE_API void MD5Update(MD5Context* context, const void* data, unsigned int length);

/// Gives the 16 bytes of the digest. The context then needs `MD5Init` again.
ZEKCORE_API void MD5Final(unsigned char* const digest, MD5Context* context);
ZEKCORE_API void MD5Final(MD5Checksum* digest, MD5Context* context);

/// Compresses one block of 64 bytes into the four words of `state`.
ZEKCORE_API void MD5Transform(unsigned int* const state, const unsigned char* const block);

}  // namespace zek
