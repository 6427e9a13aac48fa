#include "zek/core/Uuid.h"

#include <array>
#include <bit>
#include <compare>
#include <string_view>
#include <utility>

#include "platform/Bytes.h"
#include "zek/core/Exception.h"
#include "zek/core/Stream.h"

namespace zek {
namespace {

static_assert(sizeof(Uuid) == 16 && std::endian::native == std::endian::little,
              "the text and the stream form are the bytes in memory");

/// Each x is one hexadecimal digit of the value's bytes.
constexpr std::string_view kUuidPattern = "xxxxxxxx-xxxx-xxxx-xxxx-xxxxxxxxxxxx";
constexpr std::string_view kNodePattern = "xxxxxxxxxxxx";

template <class Value>
using BytesOf = std::array<std::uint8_t, sizeof(Value)>;

int hexValue(wchar_t c) {
  if (c >= L'0' && c <= L'9') return c - L'0';
  if (c >= L'a' && c <= L'f') return c - L'a' + 10;
  return c >= L'A' && c <= L'F' ? c - L'A' + 10 : -1;
}

template <class Value>
void writeText(const Value& value, std::string_view pattern, wchar_t* text) {
  const auto bytes = std::bit_cast<BytesOf<Value>>(value);
  std::size_t digit = 0;
  for (const char symbol : pattern) {
    if (symbol == '-') {
      *text++ = L'-';
      continue;
    }
    *text++ = L"0123456789abcdef"[digit % 2 ? bytes[digit / 2] & 15 : bytes[digit / 2] >> 4];
    ++digit;
  }
  *text = L'\0';
}

/// A failure leaves the value zero.
template <class Value>
bool readText(Value& value, std::string_view pattern, const wchar_t* text) {
  value = {};
  if (!text) return false;
  BytesOf<Value> bytes{};
  std::size_t digit = 0;
  for (const char symbol : pattern) {
    const wchar_t c = *text++;
    if (symbol == '-' ? c != L'-' : hexValue(c) < 0) return false;
    if (symbol == '-') continue;
    std::uint8_t& byte = bytes[digit++ / 2];
    byte = static_cast<std::uint8_t>(byte << 4 | hexValue(c));
  }
  value = std::bit_cast<Value>(bytes);
  return true;
}

template <class Value>
bool readWholeText(Value& value, std::string_view pattern, const WideString& text) {
  const bool fits = std::cmp_equal(text.getLength(), pattern.size());
  return readText(value, pattern, fits ? text.getBuffer() : nullptr);
}

int sign(std::strong_ordering order) {
  return (order > 0) - (order < 0);
}

}  // namespace

bool uuid_node_t::convertToString(wchar_t* const text) const {
  writeText(*this, kNodePattern, text);
  return true;
}

WideString uuid_node_t::convertToString() const {
  wchar_t text[kNodePattern.size() + 1];
  convertToString(text);
  return text;
}

bool uuid_node_t::convertFromString(const wchar_t* const text) {
  return readText(*this, kNodePattern, text);
}

bool uuid_node_t::convertFromString(const WideString& text) {
  return readWholeText(*this, kNodePattern, text);
}

int uuid_node_t::compare(const uuid_node_t& other) const {
  const auto words = [](const uuid_node_t& node) {
    return std::pair(platform::loadLittle<std::int32_t>(node.bytes),
                     platform::loadLittle<std::int16_t>(node.bytes + 4));
  };
  return sign(words(*this) <=> words(other));
}

Uuid& Uuid::generate() {
  uuid_create(*this);
  return *this;
}

WideString Uuid::convertToString() {
  return uuid_convertToString(*this);
}

bool Uuid::convertFromString(const WideString& text) {
  return readWholeText(*this, kUuidPattern, text);
}

bool Uuid::operator<(const Uuid& other) const {
  return uuid_compare(*this, other) < 0;
}

int uuid_compare(const Uuid& a, const Uuid& b) {
  using Words = std::array<std::int32_t, 4>;
  return sign(std::bit_cast<Words>(a) <=> std::bit_cast<Words>(b));
}

bool uuid_convertToString(const Uuid& id, wchar_t* const text) {
  writeText(id, kUuidPattern, text);
  return true;
}

WideString uuid_convertToString(const Uuid& id) {
  wchar_t text[kUuidPattern.size() + 1];
  uuid_convertToString(id, text);
  return text;
}

bool uuid_convertFromString(Uuid& id, const wchar_t* const text) {
  return readText(id, kUuidPattern, text);
}

Uuid uuid_convertFromString(const WideString& text) {
  Uuid id;
  id.convertFromString(text);
  return id;
}

InputStream& operator>>(InputStream& stream, Uuid& id) {
  if (stream.read(&id, sizeof id) != sizeof id) throw Exception(L"Uuid::operator >>");
  return stream;
}

OutputStream& operator<<(OutputStream& stream, const Uuid& id) {
  if (stream.write(&id, sizeof id) != sizeof id) throw Exception(L"Uuid::operator <<");
  return stream;
}

}  // namespace zek
