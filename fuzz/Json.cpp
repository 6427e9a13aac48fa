// JSON text, as a file or a peer gives it: it is read, and what is read must survive being written
// and read again.

#include <cstdlib>
#include <vector>

#include "Arrival.h"
#include "zek/core/Json.h"
#include "zek/core/MemoryStream.h"

namespace {

/// The text of what `text` reads as; aborts when it reads as nothing.
zek::WideString rewrite(const zek::WideString& text, bool indented) {
  zek::JsonValue value;
  if (!zek::Json::parseValue(text.getBuffer(), value)) std::abort();
  return zek::Json::convertToString(value, indented);
}

/// What is written reads back, and after one pass the text holds still. That pass may settle
/// what the text cannot say: NaN and infinities become null, and -0 becomes 0.
void checkRoundTrip(const zek::JsonValue& value) {
  for (const bool indented : {false, true}) {
    const zek::WideString settled = rewrite(zek::Json::convertToString(value, indented), indented);
    if (rewrite(settled, indented) != settled) std::abort();
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  fuzz::Bytes bytes(data, size);
  const bool wide = fuzz::takeByte(bytes) & 1;
  zek::JsonValue value;
  if (wide) {
    // Two bytes a unit, as a wide text in memory holds them.
    std::vector<wchar_t> text;
    for (std::size_t i = 0; i + 1 < bytes.size(); i += 2) {
      text.push_back(static_cast<wchar_t>(bytes[i] | bytes[i + 1] << 8));
    }
    text.push_back(0);
    if (!zek::Json::parseValue(text.data(), value)) return 0;
  } else {
    const auto stream = zek::MemoryStream::createInstance();
    stream->write(bytes.data(), static_cast<int>(bytes.size()));
    if (!zek::Json::read(value, stream)) return 0;
  }
  checkRoundTrip(value);
  return 0;
}
