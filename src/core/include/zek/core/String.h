#pragma once

#include <compare>
#include <cstdarg>
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "zek/core/Api.h"

namespace zek {

template <class T>
class StringBuilder;

/// Text whose copies share their characters, so that copying allocates nothing. Copies may be used
/// on any thread; one object is changed by one thread at a time.
///
/// `T` gives the encoding: `wchar_t` is UTF-16, `char` UTF-8 and `unsigned char` the current ANSI
/// code page. A null text counts as empty, and a position outside the string as its nearest end.
/// When memory runs out, the failure is logged and `std::bad_alloc` thrown.
template <class T>
class String_T {
 public:
  using View = std::basic_string_view<T>;

  String_T() noexcept;
  String_T(const T* text);
  /// The first `count` characters, less any NULs at their end.
  String_T(const T* text, int count);
  /// Exactly these units.
  explicit String_T(View units);
  /// One character; empty for 0.
  explicit String_T(int code);

  /// There are no moves: a string, and so a command, that was moved from keeps its text.
  String_T(const String_T& other) noexcept;
  String_T& operator=(const String_T& other) noexcept;
  String_T& operator=(const T* text);
  ~String_T();

  // The small accessors are read inline where the toolchain still exports an inline member of
  // this exported template for modules built before; elsewhere they stay calls.
#if !PLATFORM_EXPORTS_INLINE_MEMBERS
  const T* getBuffer() const;
  operator const T*() const;
  View view() const;
  int getBufferLength() const;
  bool isEmpty() const;
#else
  /// The terminated characters; never null. This is what a "%s" takes.
  const T* getBuffer() const {
    return characters_;
  }
  operator const T*() const {
    return characters_;
  }
  /// The units without the terminator.
  View view() const {
    return {characters_, byteSize() / sizeof(T) - 1};
  }
  /// The size in bytes, terminator included.
  int getBufferLength() const {
    return static_cast<int>(byteSize());
  }
  bool isEmpty() const {
    return byteSize() == sizeof(T);
  }
#endif
  /// The number of characters.
  int getLength() const;
  /// The code of a character; 0 past the end.
  int operator[](int index) const;

  /// Takes exactly `bytes` bytes, NULs included.
  String_T& setBuffer(const T* units, int bytes);

  /// Searches from the character `start` and gives the match's offset in units, or -1. In narrow
  /// text the two differ: `start` counts characters and the result bytes.
  int find(const T* text, int start = 0) const;
  int find(int code, int start = 0) const;

  /// `count` characters from `start`; a negative count means all the rest.
  String_T getSubString(int start, int count = -1) const;

  /// `position` and the result, the new length, count units.
  int insert(int position, const T* text);
  int insert(int position, const String_T& text);
  int insert(int position, int code);
  /// Removes `count` units, and gives `count`.
  int erase(int position, int count);

  /// These give the number of occurrences.
  int remove(const T* text);
  int remove(const String_T& text);
  int remove(int code);
  int replace(const T* pattern, const T* replacement);
  int replace(const T* pattern, const String_T& replacement);
  int replace(const String_T& pattern, const T* replacement);
  int replace(const String_T& pattern, const String_T& replacement);
  int replace(int code, int replacement);

  /// Replaces the contents as `platform::format` would write them, and gives the number of units;
  /// -1 without a format.
  int format(const T* format, ...);
  int vprintf(const T* format, std::va_list arguments);

  String_T operator+(const T* text) const;
  String_T operator+(const String_T& text) const;
  /// Would otherwise compile as pointer arithmetic.
  String_T operator+(int code) const = delete;
  String_T& operator+=(const T* text);
  String_T& operator+=(const String_T& text);
  String_T& operator+=(int code);

  /// The order is that of the units as unsigned values. Against a plain text, a string ends at its
  /// first NUL.
  bool operator==(const String_T& other) const;
  bool operator==(const T* text) const;
  std::strong_ordering operator<=>(const String_T& other) const;
  std::strong_ordering operator<=>(const T* text) const;
  /// Without this, `std::less<>` and the range algorithms would compare the two pointers.
  bool operator<(const String_T& other) const;
  /// -1, 0 or 1.
  int compare(const T* text) const;
  int compareNoCase(const T* text) const;

  /// White space and letter case are those of ASCII.
  String_T& trim();
  String_T& trimLeft();
  String_T& trimRight();
  String_T& toLowerCase();
  String_T& toUpperCase();

 private:
  struct StringData;
  friend class StringBuilder<T>;

  /// Makes the block hold `units` units, keeping those that fit, and gives the characters. The
  /// string must be empty or its block's sole owner.
  T* resize(std::size_t units);
  /// Readies the block's units from `from` on for writing, at least `count` of them, and gives the
  /// end of those readied: the block's end, or for a large block a stretch further.
  std::size_t readyForWriting(std::size_t from, std::size_t count);

  StringData* data() const;

  /// The bytes of the header that lies just before the characters; its first field is the size in
  /// bytes of the characters, terminator included. Read here, so that the small accessors above
  /// cost no call.
  static constexpr std::size_t kHeaderSize = 3 * sizeof(std::int32_t);
  std::size_t byteSize() const {
    return static_cast<std::size_t>(*reinterpret_cast<const std::int32_t*>(
        reinterpret_cast<const char*>(characters_) - kHeaderSize));
  }
  String_T& assign(View first, View second = {}, View third = {});
  String_T& keepOnly(View part);
  String_T& shiftLetters(T first, T newFirst);
  int insertUnits(int position, View units);
  int replaceUnits(View pattern, View replacement);

  T* characters_;
};

extern template class ZEKCORE_API String_T<wchar_t>;
extern template class ZEKCORE_API String_T<char>;
extern template class ZEKCORE_API String_T<unsigned char>;

using WideString = String_T<wchar_t>;
using Utf8String = String_T<char>;
using AnsiString = String_T<unsigned char>;

template <class T>
String_T<T> operator+(const T* text, const String_T<T>& string) {
  return String_T<T>(text) + string;
}

}  // namespace zek
