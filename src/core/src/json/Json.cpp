#include "zek/core/Json.h"

#include "MemoryCopy.h"
#include "zek/core/File.h"
#include "zek/core/TextReader.h"
#include "zek/core/TextWriter.h"

namespace zek {

bool Json::read(JsonValue& value, Input* input) {
  WideString text;
  return TextReader(input, TextReader::Utf8).read(text) && parseValue(text, value);
}

bool Json::load(JsonValue& value, const WideString& path) {
  return read(value, openMemoryCopy(path).get());
}

bool Json::write(JsonValue& value, Output* output, bool indented) {
  return TextWriter(output, TextWriter::Utf8).write(convertToString(value, indented));
}

bool Json::save(JsonValue& value, const WideString& path, bool indented) {
  const Handle<File> file = File::createInstance();
  if (!file->open(path, File::kOverwrite, File::kReadWriteMode)) return false;
  // Moving the position flushes the file, and only then does a full disk show.
  return write(value, file.get(), indented) && file->setPosition(0) == 0;
}

}  // namespace zek
