#include "zek/core/Buffer.h"

#include <cstddef>
#include <cstdlib>
#include <cstring>
#include <span>
#include <string>

#include "src/stream/BlockCopy.h"
#include "zek/core/Varint.h"

namespace zek {
namespace {

constexpr std::wstring_view kHexDigits = L"0123456789abcdef";

/// -1 for a character that is no digit.
int hexValue(wchar_t digit) {
  const bool isCapital = digit >= L'A' && digit <= L'F';
  return static_cast<int>(
      kHexDigits.find(isCapital ? static_cast<wchar_t>(digit - L'A' + L'a') : digit));
}

}  // namespace

Buffer& Buffer::operator=(const Buffer& other) {
  if (this != &other && setBufferSize(other.size_) > 0) copyBytes(data_, other.data_, size_);
  return *this;
}

Buffer::~Buffer() {
  std::free(data_);
}

bool Buffer::operator==(const Buffer& other) const {
  return size_ == other.size_ && (size_ == 0 || std::memcmp(data_, other.data_, size_) == 0);
}

bool Buffer::operator!=(const Buffer& other) const {
  return !(*this == other);
}

int Buffer::setBufferSize(int size) {
  if (size == size_) return size_;
  std::free(data_);
  data_ = size > 0 ? std::malloc(size) : nullptr;
  size_ = data_ ? size : 0;
  return size_;
}

WideString Buffer::convertToHex() const {
  std::wstring text;
  for (const std::uint8_t byte : std::span(static_cast<const std::uint8_t*>(data_), size_)) {
    text += {kHexDigits[byte >> 4], kHexDigits[byte & 15]};
  }
  return WideString(text);
}

bool Buffer::convertFromHex(const WideString& text) {
  const int size = text.getLength() / 2;
  if (text.getLength() % 2 != 0 || setBufferSize(size) != size) return false;
  for (int i = 0; i < size; ++i) {
    const int high = hexValue(text.view()[std::size_t{2} * i]);
    const int low = hexValue(text.view()[std::size_t{2} * i + 1]);
    if (high < 0 || low < 0) return false;
    static_cast<std::uint8_t*>(data_)[i] = static_cast<std::uint8_t>(high << 4 | low);
  }
  return true;
}

InputStream& operator>>(InputStream& stream, Buffer& buffer) {
  Varint size;
  stream >> size;
  // A size is refused before anything is allocated when the source cannot hold that many bytes,
  // so that a peer's count alone claims no memory.
  if (size > stream.available() || buffer.setBufferSize(size) != size ||
      (size > 0 && stream.read(buffer, size) != size)) {
    throw Exception(L"TyIs& operator >>(TyIs &, Buffer &)");
  }
  return stream;
}

OutputStream& operator<<(OutputStream& stream, const Buffer& buffer) {
  const int size = buffer.getBufferSize();
  stream << Varint(size);
  if (size > 0 && stream.write(buffer, size) != size) {
    throw Exception(L"TyOs& operator <<(TyOs &, const Buffer &)");
  }
  return stream;
}

}  // namespace zek
