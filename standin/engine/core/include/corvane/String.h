#pragma once

#include <compare>
#include <iosfwd>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>

#include "corvane/CoreApi.h"
#include "platform/Format.h"

namespace Corvane {

/// The engine's text: UTF-16 code units, compared exactly unless a name says otherwise.
class QXCORE_API FString {
 public:
  FString() = default;
  /// Null is the empty text.
  FString(const wchar_t* text) : text_(text ? text : L"") {}
  FString(std::wstring text) : text_(std::move(text)) {}
  explicit FString(std::wstring_view text) : text_(text) {}

  /// The formatted text. "%s" takes wide text, which may be given as an `FString`.
  template <class... Arguments>
  static FString Printf(const wchar_t* format, const Arguments&... arguments) {
    return platform::format(format, FormatArgument(arguments)...);
  }

  /// Replaces this text with the formatted one.
  template <class... Arguments>
  void Format(const wchar_t* format, const Arguments&... arguments) {
    *this = Printf(format, arguments...);
  }

  const wchar_t* GetBuffer() const { return text_.c_str(); }
  std::wstring_view View() const { return text_; }
  int Len() const { return static_cast<int>(text_.size()); }
  bool IsEmpty() const { return text_.empty(); }
  void Empty() { text_.clear(); }
  wchar_t operator[](int index) const { return text_[index]; }

  /// The index of the first `part` at or after `start`, or -1.
  int Find(const FString& part, int start = 0) const;

  /// Pieces of the text; what lies outside it is left out.
  FString Left(int count) const { return Mid(0, count); }
  FString Mid(int start) const { return Mid(start, Len()); }
  FString Mid(int start, int count) const;

  /// Below, at or above 0 as this text sorts before, with or after `other`, the case of the
  /// letters A to Z aside.
  int CompareNoCase(const FString& other) const;

  FString& operator+=(const FString& other) {
    text_ += other.text_;
    return *this;
  }
  friend FString operator+(FString left, const FString& right) { return std::move(left += right); }
  friend bool operator==(const FString&, const FString&) = default;
  friend std::strong_ordering operator<=>(const FString&, const FString&) = default;

 private:
  template <class T>
  static auto FormatArgument(const T& argument) {
    if constexpr (std::is_same_v<T, FString>) {
      return argument.GetBuffer();
    } else {
      static_assert(!std::is_class_v<T>, "a format takes numbers, pointers and FString only");
      return argument;
    }
  }

  std::wstring text_;
};

/// Writes the text as UTF-8.
QXCORE_API std::ostream& operator<<(std::ostream& stream, const FString& text);

/// The decimal number that the text starts with, after any blanks; 0 when there is none.
/// A number beyond the range of `int` gives the nearer end of that range.
QXCORE_API int appStrToInt(const FString& text);
QXCORE_API float appStrToFloat(const FString& text);

}  // namespace Corvane
