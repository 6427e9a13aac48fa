#pragma once

#include "zek/core/Api.h"
#include "zek/core/JsonValue.h"
#include "zek/core/Stream.h"
#include "zek/core/String.h"

namespace zek {

/// Reads and writes JSON text. The reader takes comments, leading zeros and text after the value,
/// and neither throws nor logs; when it fails, the target stays as it was.
class ZEKCORE_API Json {
 public:
  /// How deep arrays and objects may nest in a text that is read.
  static constexpr int kMaxDepth = 256;

  Json() = delete;

  /// Parses the first value of `text`. Gives the position after it, or null.
  static const wchar_t* parseValue(const wchar_t* text, JsonValue& value);

  /// Parses the rest of the input as UTF-8 without a byte-order mark.
  static bool read(JsonValue& value, Input* input);

  /// Reads a file, or any archive URL.
  static bool load(JsonValue& value, const WideString& path);

  /// The text, compact or indented by four spaces a level. NaN and infinities become `null`.
  static WideString convertToString(const JsonValue& value, bool indented);

  /// Writes the text as little-endian UTF-16.
  static bool writeValue(const JsonValue& value, Output* output, bool indented);

  /// Writes the text as UTF-8. The value is left as it is; it is taken without const because
  /// hosts link against this form.
  static bool write(JsonValue& value, Output* output, bool indented);

  /// Creates or replaces a file with the UTF-8 text. The value is taken as `write` takes it.
  static bool save(JsonValue& value, const WideString& path, bool indented);
};

}  // namespace zek
