#include "zek/core/Varint.h"

#include <limits>
#include <type_traits>

namespace zek {
namespace {

constexpr int kGroupBits = 7;
constexpr std::uint8_t kGroupMask = 0x7F;
constexpr std::uint8_t kMoreFollows = 0x80;

template <class T>
T readVarint(InputStream& stream) {
  using Bits = std::make_unsigned_t<T>;
  Bits bits = 0;
  for (int shift = 0; shift < std::numeric_limits<Bits>::digits; shift += kGroupBits) {
    std::uint8_t byte = 0;
    stream >> byte;
    bits |= static_cast<Bits>(byte & kGroupMask) << shift;
    if (!(byte & kMoreFollows)) return static_cast<T>((bits >> 1) ^ (0 - (bits & 1)));
  }
  throw Exception(L"Tyis& operator >>(Tyis &is, Varint_T &v)");
}

template <class T>
OutputStream& writeVarint(OutputStream& stream, T value) {
  using Bits = std::make_unsigned_t<T>;
  Bits bits =
      (static_cast<Bits>(value) << 1) ^ static_cast<Bits>(value >> std::numeric_limits<T>::digits);
  std::uint8_t bytes[std::numeric_limits<Bits>::digits / kGroupBits + 1];
  int size = 0;
  for (; bits > kGroupMask; bits >>= kGroupBits) bytes[size++] = (bits & kGroupMask) | kMoreFollows;
  bytes[size++] = static_cast<std::uint8_t>(bits);
  if (stream.write(bytes, size) != size)
    throw Exception(L"Tyos& operator <<(Tyos &os, const Varint_T &v)");
  return stream;
}

}  // namespace

InputStream& operator>>(InputStream& stream, Varint& value) {
  value = readVarint<std::int32_t>(stream);
  return stream;
}

InputStream& operator>>(InputStream& stream, Varint64& value) {
  value = readVarint<std::int64_t>(stream);
  return stream;
}

OutputStream& operator<<(OutputStream& stream, const Varint& value) {
  return writeVarint<std::int32_t>(stream, value);
}

OutputStream& operator<<(OutputStream& stream, const Varint64& value) {
  return writeVarint<std::int64_t>(stream, value);
}

}  // namespace zek
