#include "zek/core/Json.h"

#include "zek/core/TextReader.h"
#include "zek/core/TextWriter.h"

namespace zek {

bool Json::read(JsonValue& value, Input* input) {
  WideString text;
  return TextReader(input, TextReader::Utf8).read(text) && parseValue(text, value);
}

bool Json::write(const JsonValue& value, Output* output, bool indented) {
  return TextWriter(output, TextWriter::Utf8).write(convertToString(value, indented));
}

}  // namespace zek
