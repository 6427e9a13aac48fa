#include <charconv>
#include <cmath>
#include <iterator>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <variant>

#include "platform/Format.h"
#include "zek/core/Json.h"
#include "zek/core/StringBuilder.h"
#include "zek/core/TextWriter.h"

namespace zek {
namespace {

constexpr int kSignificantDigits = 16;
constexpr std::size_t kIndentWidth = 4;
constexpr std::size_t kBlockLength = 4096;

}  // namespace

/// Gathers the text of a value. Given a sink, it hands the text over block by block instead.
///
/// The text goes straight into the block of the string that `take` gives: a document of some
/// megabytes is then written once, not gathered and copied again. The string needs no check that
/// it is UTF-16, since every piece already is: strings hold nothing else, and the rest is ASCII.
class JsonWriter {
 public:
  explicit JsonWriter(bool indented, TextWriter* sink = nullptr)
      : indented_(indented), sink_(sink) {}

  /// False when the sink has refused a block.
  bool write(const JsonValue& value, int depth = 0) {
    if (value.isArray()) {
      if (!writeArray(value, depth)) return false;
    } else if (value.isObject()) {
      if (!writeObject(value, depth)) return false;
    } else {
      writeScalar(value);
    }
    return !sink_ || text_.size() < kBlockLength || flush();
  }

  bool flush() {
    const bool written = text_.empty() || sink_->write(text());
    text_.clear();
    return written;
  }

  WideString text() const { return WideString(text_.view()); }
  void take(WideString& text) { text_.take(text); }

 private:
  /// Every entry is written at its position, with null for the positions that an array without
  /// its gaps would hold, so that an entry beyond the array's size is not lost; the text has no
  /// place for a negative one. The entries are walked in order: looking up each position would
  /// search the whole tree every time, and the tree of a large array lies far outside the cache.
  bool writeArray(const JsonValue& array, int depth) {
    static const JsonValue missing;
    const JsonValue::Elements& entries =
        *std::get<std::unique_ptr<JsonValue::Elements>>(array.payload_);
    text_ += L'[';
    int index = 0;
    for (auto entry = entries.lower_bound(0); entry != entries.end(); ++index) {
      if (index > 0) text_ += L',';
      breakLine(depth + 1);
      const bool present = entry->first == index;
      if (!write(present ? (entry++)->second : missing, depth + 1)) return false;
    }
    breakLine(depth);
    text_ += L']';
    return true;
  }

  bool writeObject(const JsonValue& object, int depth) {
    text_ += L'{';
    const wchar_t* separator = L"";
    for (const auto& [key, member] : object.getMembers()) {
      text_ += separator;
      separator = L",";
      breakLine(depth + 1);
      writeString(key);
      text_ += indented_ ? L" : " : L":";
      if (!write(member, depth + 1)) return false;
    }
    breakLine(depth);
    text_ += L'}';
    return true;
  }

  void breakLine(int depth) {
    if (indented_) text_.append(1, L'\n').append(depth * kIndentWidth, L' ');
  }

  void writeScalar(const JsonValue& value) {
    if (value.isString()) {
      writeString(value.asString());
    } else if (value.isBool()) {
      text_ += value.asBool() ? L"true" : L"false";
    } else if (value.type() == JsonValue::intValue) {
      writeNumber(value.asInt64());
    } else if (value.type() == JsonValue::uintValue) {
      writeNumber(value.asUInt64());
    } else if (value.type() == JsonValue::doubleValue && std::isfinite(value.asDouble())) {
      writeNumber(value.asDouble(), std::chars_format::general, kSignificantDigits);
    } else {
      // JSON has no text for a NaN or an infinity, and a document holding one could not be read
      // back at all: such a number is written as null, which keeps the rest of the document.
      text_ += L"null";
    }
  }

  template <class... Arguments>
  void writeNumber(Arguments... arguments) {
    char digits[32];
    const char* const end = std::to_chars(digits, std::end(digits), arguments...).ptr;
    for (const char* digit = digits; digit != end; ++digit) text_ += *digit;
  }

  /// A zero unit is escaped too: written as it is, it would end the text that the reader sees.
  void writeString(const WideString& string) {
    text_ += L'"';
    for (const wchar_t unit : string.view()) {
      if (unit >= L' ' && unit != L'"' && unit != L'\\') {
        text_ += unit;
      } else {
        writeEscape(unit);
      }
    }
    text_ += L'"';
  }

  void writeEscape(wchar_t unit) {
    const std::size_t index = std::wstring_view(L"\"\\\b\f\n\r\t").find(unit);
    if (index != std::wstring_view::npos) {
      text_ += L'\\';
      text_ += L"\"\\bfnrt"[index];
    } else {
      text_ += platform::format(L"\\u%04x", unit);
    }
  }

  bool indented_;
  TextWriter* sink_;
  StringBuilder<wchar_t> text_;
};

WideString Json::convertToString(const JsonValue& value, bool indented) {
  JsonWriter writer(indented);
  writer.write(value);
  WideString text;
  writer.take(text);
  return text;
}

bool Json::writeValue(const JsonValue& value, Output* output, bool indented) {
  TextWriter sink(output, TextWriter::Wide);
  JsonWriter writer(indented, &sink);
  return writer.write(value) && writer.flush();
}

}  // namespace zek
