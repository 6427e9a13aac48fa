#include <algorithm>
#include <limits>
#include <optional>
#include <string>
#include <string_view>

#include "Decimal.h"
#include "Utf16.h"
#include "platform/Format.h"
#include "zek/core/Json.h"

namespace zek {
namespace {

/// Takes the four characters of a \u escape off `text`, and reads them as scanf's "%4x" does:
/// blanks, a sign and a "0x" may come before the digits, and the first other character ends them.
/// Nothing after the four is read.
std::optional<wchar_t> takeHexCode(std::wstring_view& text) {
  constexpr std::size_t kLength = 4;
  if (text.size() < kLength) return std::nullopt;
  char field[kLength + 1] = {};
  std::ranges::transform(text.substr(0, kLength), field,
                         [](wchar_t unit) { return unit < 0x80 ? static_cast<char>(unit) : '?'; });
  text.remove_prefix(kLength);

  unsigned int code = 0;
  if (platform::scan(field, "%4x", &code) != 1) return std::nullopt;
  // A minus sign wraps the code around, and a unit keeps its low bits.
  return static_cast<wchar_t>(code & 0xFFFF);
}

/// Zero and surrogates without their partner are dropped.
bool decodeUnicodeEscape(std::wstring_view& text, std::wstring& decoded) {
  const std::optional<wchar_t> code = takeHexCode(text);
  if (!code) return false;
  if (!isHighSurrogate(*code)) {
    if (*code != 0 && !isLowSurrogate(*code)) decoded += *code;
    return true;
  }

  if (!text.starts_with(L"\\u")) return true;
  text.remove_prefix(2);
  const std::optional<wchar_t> low = takeHexCode(text);
  if (low && isLowSurrogate(*low)) decoded += {*code, *low};
  return low.has_value();
}

wchar_t unescape(wchar_t letter) {
  const std::size_t index = std::wstring_view(L"bfnrt").find(letter);
  return index != std::wstring_view::npos ? L"\b\f\n\r\t"[index] : letter;
}

bool decodeEscapes(std::wstring_view text, std::wstring& decoded) {
  decoded.clear();
  for (;;) {
    const std::size_t backslash = text.find(L'\\');
    decoded += text.substr(0, backslash);
    if (backslash == std::wstring_view::npos) return true;
    if (backslash + 1 == text.size()) return false;

    const wchar_t letter = text[backslash + 1];
    text.remove_prefix(backslash + 2);
    if (letter != L'u') {
      decoded += unescape(letter);
    } else if (!decodeUnicodeEscape(text, decoded)) {
      return false;
    }
  }
}

/// Walks a terminated text. After a failure the position and the target mean nothing.
class Parser {
 public:
  explicit Parser(const wchar_t* text) : start_(text), next_(text) {}

  const wchar_t* position() const { return next_; }

  /// Passes over blanks and comments; false when a comment has no end.
  bool skipSpace() {
    for (;;) {
      next_ = skipBlanks(next_);
      if (take(L"/*")) {
        for (; !take(L"*/"); ++next_) {
          if (*next_ == 0) return false;
        }
      } else if (take(L"//")) {
        while (*next_ != 0 && *next_ != L'\n') ++next_;
      } else {
        return true;
      }
    }
  }

  /// `depth` counts the arrays and objects around the value.
  bool parseValue(JsonValue& value, int depth) {
    if (*next_ == L'-' || isDigit(*next_)) return parseNumber(value);
    if (take(L"[")) return depth < Json::kMaxDepth && parseArray(value, depth + 1);
    if (take(L"{")) return depth < Json::kMaxDepth && parseObject(value, depth + 1);

    if (take(L"true")) {
      value = true;
    } else if (take(L"false")) {
      value = false;
    } else if (take(L"null")) {
      value.clear();
    } else if (const std::optional<std::wstring_view> text = parseString()) {
      value = WideString(*text);
    } else {
      return false;
    }
    return true;
  }

 private:
  bool take(std::wstring_view word) {
    for (std::size_t i = 0; i < word.size(); ++i) {
      if (next_[i] != word[i]) return false;
    }
    next_ += word.size();
    return true;
  }

  /// Parses entries between commas, up to and including `closer`.
  template <class ParseEntry>
  bool parseEntries(std::wstring_view closer, ParseEntry parseEntry) {
    if (!skipSpace()) return false;
    if (take(closer)) return true;
    do {
      if (!skipSpace() || !parseEntry() || !skipSpace()) return false;
      if (next_ - start_ >= kLargeText && decoded_.capacity() < kDecodedUnits) {
        decoded_.reserve(kDecodedUnits);
      }
    } while (take(L","));
    return take(closer);
  }

  bool parseArray(JsonValue& array, int depth) {
    array = JsonValue::arrayValue;
    int index = 0;
    return parseEntries(L"]", [&] { return parseValue(array[index++], depth); });
  }

  bool parseObject(JsonValue& object, int depth) {
    object = JsonValue::objectValue;
    return parseEntries(L"}", [&] {
      const std::optional<std::wstring_view> key = parseString();
      if (!key) return false;
      // Comments are not allowed beside the colon.
      next_ = skipBlanks(next_);
      if (!take(L":")) return false;
      next_ = skipBlanks(next_);
      return parseValue(object[sharedKey(*key)], depth);
    });
  }

  /// Leading zeros are accepted, and a lone minus sign is 0.
  bool parseNumber(JsonValue& value) {
    const wchar_t* const start = next_;
    const bool negative = take(L"-");
    const std::uint64_t limit =
        negative ? std::uint64_t{1} << 63 : std::numeric_limits<std::uint64_t>::max();
    std::uint64_t magnitude = 0;
    for (; isDigit(*next_); ++next_) {
      const int digit = *next_ - L'0';
      if (magnitude > (limit - digit) / 10) return parseReal(start, value);
      magnitude = magnitude * 10 + digit;
    }
    if (*next_ == L'.' || *next_ == L'e' || *next_ == L'E') return parseReal(start, value);

    value = negative ? JsonValue(static_cast<std::int64_t>(0 - magnitude)) : JsonValue(magnitude);
    return true;
  }

  bool parseReal(const wchar_t* start, JsonValue& value) {
    double number = 0;
    next_ = readReal(start, number);
    value = number;
    return next_ != nullptr;
  }

  /// The text is valid until the next string is parsed.
  std::optional<std::wstring_view> parseString() {
    if (!take(L"\"")) return std::nullopt;
    const wchar_t* const start = next_;
    bool hasEscapes = false;
    for (; *next_ != L'"'; ++next_) {
      if (*next_ == L'\\') {
        hasEscapes = true;
        ++next_;
      }
      if (*next_ == 0) return std::nullopt;
    }

    const std::wstring_view text(start, next_++);
    if (!hasEscapes) return text;
    if (!decodeEscapes(text, decoded_)) return std::nullopt;
    return decoded_;
  }

  /// The objects of a text mostly repeat a few keys, which can then share their characters.
  const WideString& sharedKey(std::wstring_view key) {
    std::size_t hash = 0;
    for (const wchar_t unit : key) hash = hash * 31 + unit;
    std::optional<WideString>& recent = recentKeys_[hash % std::size(recentKeys_)];
    if (!recent || recent->view() != key) recent.emplace(key);
    return *recent;
  }

  /// How far into its text a parse goes before it takes room for its escaped strings: its tree is
  /// large by then, and the rest of it is carved from merged chunks.
  static constexpr std::ptrdiff_t kLargeText = 1 << 16;
  /// Above the heap's small chunks, which end below 1 KiB. In the C library's heap on Linux, a
  /// request that large also merges the small chunks that were freed, which the heap keeps on
  /// quick lists until then. Handed out again from those lists, the chunks of each new tree lie
  /// further apart than those of the last, and a large parse waits on memory: in a program that had
  /// parsed many trees, a parse of 1 MB took up to twice as long as merged. A small tree stays in
  /// the processor's caches wherever its chunks lie, and a merge for each of its parses made a
  /// parse of 16 KB take about half as long again.
  static constexpr std::size_t kDecodedUnits = 1024;

  const wchar_t* const start_;
  const wchar_t* next_;
  std::wstring decoded_;
  std::optional<WideString> recentKeys_[61];
};

}  // namespace

const wchar_t* Json::parseValue(const wchar_t* text, JsonValue& value) {
  if (!text) return nullptr;
  Parser parser(text);
  JsonValue parsed;
  if (!parser.skipSpace() || !parser.parseValue(parsed, 0)) return nullptr;
  value.swap(parsed);
  return parser.position();
}

}  // namespace zek
