#include "zek/common/framework/DataPackager.h"

namespace {

constexpr char32_t kHighSurrogates = 0xD800;
constexpr char32_t kLowSurrogates = 0xDC00;
constexpr char32_t kSurrogateBits = 0x3FF;
constexpr char32_t kFirstPairedCode = 0x10000;

constexpr bool isIn(char32_t surrogates, char32_t unit) {
  return (unit & ~kSurrogateBits) == surrogates;
}

}  // namespace

CDataPackager::CDataPackager() : Packager(Kind::kData) {
  ZeroBlock();
}

void CDataPackager::Clear() {
  id_ = 0;
  Empty();
  ZeroBlock();
}

int CDataPackager::utf16Tutf32(char32_t* out, int outCount, const char16_t* in, int inCount) {
  int written = 0;
  for (int i = 0; i < inCount && written < outCount; ++i) {
    char32_t code = in[i];
    if (isIn(kHighSurrogates, code) && i + 1 < inCount && isIn(kLowSurrogates, in[i + 1])) {
      code = kFirstPairedCode + ((code & kSurrogateBits) << 10 | (in[++i] & kSurrogateBits));
    }
    out[written++] = code;
  }
  return written;
}

int CDataPackager::utf32Tutf16(char16_t* out, int outCount, const char32_t* in, int inCount) {
  int written = 0;
  for (int i = 0; i < inCount; ++i) {
    const bool isPaired = in[i] >= kFirstPairedCode;
    if (outCount - written < (isPaired ? 2 : 1)) break;
    if (!isPaired) {
      out[written++] = static_cast<char16_t>(in[i]);
      continue;
    }
    const char32_t bits = in[i] - kFirstPairedCode;
    out[written++] = static_cast<char16_t>(kHighSurrogates | (bits >> 10 & kSurrogateBits));
    out[written++] = static_cast<char16_t>(kLowSurrogates | (bits & kSurrogateBits));
  }
  return written;
}
