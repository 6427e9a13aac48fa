#pragma once

#include <concepts>
#include <cstdint>
#include <list>
#include <vector>

#include "zek/core/Stream.h"

namespace zek {

/// An integer whose stream form is short when it is near 0: zig-zag encoded, and then seven bits to
/// a byte, the lowest first, with the top bit set in all bytes but the last.
template <class T>
class Varint_T {
 public:
  constexpr Varint_T(T value = 0) : value_(value) {}
  constexpr operator T() const { return value_; }

 private:
  T value_;
};

using Varint = Varint_T<std::int32_t>;
using Varint64 = Varint_T<std::int64_t>;

ZEKCORE_API InputStream& operator>>(InputStream& stream, Varint& value);
ZEKCORE_API InputStream& operator>>(InputStream& stream, Varint64& value);
ZEKCORE_API OutputStream& operator<<(OutputStream& stream, const Varint& value);
ZEKCORE_API OutputStream& operator<<(OutputStream& stream, const Varint64& value);

template <class T>
concept StreamedList = std::same_as<T, std::vector<typename T::value_type>> ||
    std::same_as<T, std::list<typename T::value_type>>;

/// A list is a `Varint` count and its elements.
template <StreamedList List>
OutputStream& operator<<(OutputStream& stream, const List& list) {
  stream << Varint(static_cast<std::int32_t>(list.size()));
  for (const auto& element : list) stream << element;
  return stream;
}

/// A count that the bytes available cannot hold throws.
template <StreamedList List>
InputStream& operator>>(InputStream& stream, List& list) {
  Varint count;
  stream >> count;
  if (count < 0 || count > stream.available()) throw Exception(L"TyIs& operator >>(TyIs&, List&)");
  list.clear();
  for (int i = 0; i < count; ++i) {
    typename List::value_type element{};
    stream >> element;
    list.push_back(std::move(element));
  }
  return stream;
}

}  // namespace zek
