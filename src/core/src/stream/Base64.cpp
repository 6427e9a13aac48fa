#include <algorithm>
#include <span>
#include <string>

#include "zek/core/Buffer.h"
#include "zek/core/StringHelper.h"

namespace zek {
namespace {

constexpr std::wstring_view kDigits =
    L"ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
constexpr wchar_t kPadding = L'=';
constexpr int kDigitBits = 6;
constexpr unsigned kDigitMask = 0x3F;

int paddingOf(std::wstring_view text) {
  return static_cast<int>(text.size() - (text.find_last_not_of(kPadding) + 1));
}

}  // namespace

WideString base64_encode(const void* data, int size) {
  std::wstring text;
  unsigned bits = 0;
  int bitCount = 0;
  for (const std::uint8_t byte :
       std::span(static_cast<const std::uint8_t*>(data), data ? std::max(size, 0) : 0)) {
    bits = bits << 8 | byte;
    for (bitCount += 8; bitCount >= kDigitBits; bitCount -= kDigitBits) {
      text += kDigits[bits >> (bitCount - kDigitBits) & kDigitMask];
    }
  }
  if (bitCount > 0) text += kDigits[bits << (kDigitBits - bitCount) & kDigitMask];
  while (text.size() % 4 != 0) text += kPadding;
  return WideString(text);
}

WideString base64_encode(const WideString& text) {
  const Utf8String utf8 = StringHelper::wideToUtf8(text);
  return base64_encode(utf8.getBuffer(), static_cast<int>(utf8.view().size()));
}

int base64_datasize(const WideString& text) {
  return std::max(text.getLength() / 4 * 3 - paddingOf(text.view()), 0);
}

int base64_decode(const WideString& text, void* out) {
  if (text.getLength() % 4 != 0) return 0;
  const int room = base64_datasize(text);
  int size = 0;
  unsigned bits = 0;
  int bitCount = 0;
  for (const wchar_t digit : text.view()) {
    const std::size_t value = kDigits.find(digit);
    if (value == kDigits.npos || size == room) break;
    bits = bits << kDigitBits | static_cast<unsigned>(value);
    bitCount += kDigitBits;
    if (bitCount < 8) continue;
    bitCount -= 8;
    static_cast<std::uint8_t*>(out)[size++] = static_cast<std::uint8_t>(bits >> bitCount);
  }
  return size;
}

WideString base64_decode(const WideString& text) {
  std::string utf8(base64_datasize(text), '\0');
  base64_decode(text, utf8.data());
  return StringHelper::utf8ToWide(utf8.c_str());
}

WideString Buffer::convertToBase64() const {
  return base64_encode(data_, size_);
}

bool Buffer::convertFromBase64(const WideString& text) {
  const int size = base64_datasize(text);
  if (setBufferSize(size) != size || base64_decode(text, data_) != size) return false;
  // With too much padding, the size is less than the digits stand for.
  const auto digits = static_cast<std::int64_t>(
      std::min(text.view().find_first_not_of(kDigits), text.view().size()));
  return text.getLength() % 4 != 0 || digits * kDigitBits / 8 <= size;
}

}  // namespace zek
