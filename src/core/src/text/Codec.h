#pragma once

#include <algorithm>
#include <string>
#include <string_view>
#include <type_traits>

#include "platform/CodePage.h"
#include "platform/Text.h"
#include "zek/core/Character.h"

/// Where the three encodings of `String_T` differ.
namespace zek::codec {

template <class T>
constexpr bool kIsWide = std::is_same_v<T, wchar_t>;

/// The number of units of the character at `text`.
inline int unitsAt(const char* text) {
  return stringCharLength(text);
}
inline int unitsAt(const unsigned char* text) {
  return platform::isLeadByte(getCodePage(), text[0]) && text[1] ? 2 : 1;
}

/// The number of units that the first `count` characters take, at most `limit`.
template <class T>
std::size_t unitsOf(const T* text, int count, std::size_t limit) {
  if constexpr (kIsWide<T>) {
    return std::min<std::size_t>(std::max(count, 0), limit);
  } else {
    std::size_t units = 0;
    for (; count > 0 && units < limit; --count) units += unitsAt(text + units);
    return units;
  }
}

/// Decodes the character at `text`, and gives the place after it.
template <class T>
const T* decode(const T* text, int& code) {
  if constexpr (kIsWide<T>) {
    code = std::char_traits<T>::to_int_type(*text);
    return text + 1;
  } else {
    return stringChar(text, code);
  }
}

/// A caller's text or character, as the units that a string would hold for it.
template <class T>
class Units {
 public:
  using View = std::basic_string_view<T>;

  Units(const T* text) : Units(text ? View(text) : View()) {}

  Units(View text) : view_(text) {
    if constexpr (kIsWide<T>) {
      if (!platform::isUtf16(text)) view_ = split_ = platform::toUtf16(text);
    }
  }

  Units(int code) {
    if constexpr (kIsWide<T>) {
      character_[0] = static_cast<T>(code & 0xFFFF);
    } else {
      charToString(character_, code);
    }
    view_ = character_;
  }

  Units(const Units&) = delete;

  operator View() const { return view_; }

 private:
  View view_;
  T character_[4] = {};
  std::wstring split_;
};

}  // namespace zek::codec
