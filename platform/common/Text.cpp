#include "platform/Text.h"

#include <algorithm>

namespace platform {
namespace {

constexpr char32_t kReplacement = 0xFFFD;

constexpr bool isHighSurrogate(char32_t unit) {
  return unit >= 0xD800 && unit <= 0xDBFF;
}
constexpr bool isLowSurrogate(char32_t unit) {
  return unit >= 0xDC00 && unit <= 0xDFFF;
}

/// Takes one character off the front of non-empty wide text.
char32_t takeCharacter(std::wstring_view& text) {
  const auto first = static_cast<char32_t>(text.front());
  text.remove_prefix(1);
  if (isHighSurrogate(first) && !text.empty() && isLowSurrogate(text.front())) {
    const auto second = static_cast<char32_t>(text.front());
    text.remove_prefix(1);
    return 0x10000 + ((first - 0xD800) << 10) + (second - 0xDC00);
  }
  return isHighSurrogate(first) || isLowSurrogate(first) || first > 0x10FFFF ? kReplacement : first;
}

/// Takes one character, or the longest start of one, off the front of non-empty UTF-8.
char32_t takeCharacter(std::string_view& text) {
  const auto lead = static_cast<unsigned char>(text.front());
  text.remove_prefix(1);
  if (lead < 0x80) return lead;
  if (lead < 0xC2 || lead > 0xF4) return kReplacement;

  int missing = lead < 0xE0 ? 1 : lead < 0xF0 ? 2 : 3;
  char32_t code = lead & (0x3F >> missing);
  // The second byte's range rules out overlong forms, surrogates and codes above U+10FFFF.
  unsigned lowest = lead == 0xE0 ? 0xA0 : lead == 0xF0 ? 0x90 : 0x80;
  unsigned highest = lead == 0xED ? 0x9F : lead == 0xF4 ? 0x8F : 0xBF;
  for (; missing > 0; --missing, lowest = 0x80, highest = 0xBF) {
    const unsigned byte = text.empty() ? 0 : static_cast<unsigned char>(text.front());
    if (byte < lowest || byte > highest) return kReplacement;
    code = code << 6 | (byte & 0x3F);
    text.remove_prefix(1);
  }
  return code;
}

void append(std::string& text, char32_t code) {
  const int following = code < 0x80 ? 0 : code < 0x800 ? 1 : code < 0x10000 ? 2 : 3;
  constexpr unsigned kLeadBits[] = {0x00, 0xC0, 0xE0, 0xF0};
  text += static_cast<char>(kLeadBits[following] | code >> (6 * following));
  for (int i = following - 1; i >= 0; --i)
    text += static_cast<char>(0x80 | (code >> (6 * i) & 0x3F));
}

void append(std::wstring& text, char32_t code) {
  if (code < 0x10000) {
    text += static_cast<wchar_t>(code);
    return;
  }
  text += static_cast<wchar_t>(0xD800 + ((code - 0x10000) >> 10));
  text += static_cast<wchar_t>(0xDC00 + (code & 0x3FF));
}

template <class To, class From>
To convert(From text) {
  To result;
  result.reserve(text.size());
  while (!text.empty()) append(result, takeCharacter(text));
  return result;
}

}  // namespace

std::string toUtf8(std::wstring_view text) {
  return convert<std::string>(text);
}

std::wstring fromUtf8(std::string_view text) {
  return convert<std::wstring>(text);
}

bool isUtf16(std::wstring_view text) {
  if constexpr (sizeof(wchar_t) == sizeof(char16_t)) return true;
  char32_t bits = 0;
  for (const wchar_t unit : text) bits |= static_cast<char32_t>(unit);
  return bits <= 0xFFFF;
}

std::wstring toUtf16(std::wstring_view text) {
  std::wstring result;
  result.reserve(text.size());
  for (const wchar_t unit : text) {
    const auto code = static_cast<char32_t>(unit);
    append(result, code > 0x10FFFF ? kReplacement : code);
  }
  return result;
}

std::filesystem::path toPath(std::wstring_view text) {
  std::string utf8 = toUtf8(text);
  std::ranges::replace(utf8, '\\', '/');
  return std::filesystem::path(std::u8string(utf8.begin(), utf8.end())).make_preferred();
}

std::wstring fromPath(const std::filesystem::path& path) {
  const std::u8string utf8 = path.u8string();
  return fromUtf8({reinterpret_cast<const char*>(utf8.data()), utf8.size()});
}

}  // namespace platform
