#pragma once

#include <algorithm>
#include <string>
#include <string_view>

#include "support/Hex.h"
#include "zek/core/MemoryStream.h"

namespace test {

/// A stream that holds the bytes of a text such as "0A FF".
inline zek::Handle<zek::MemoryStream> hexStream(std::string_view hex = "") {
  const Bytes bytes = fromHex(hex);
  zek::Handle<zek::MemoryStream> stream = zek::MemoryStream::createInstance();
  stream->write(bytes.data(), static_cast<int>(bytes.size()));
  return stream;
}

/// Reads all that is left, as such a text.
inline std::string takeHex(zek::Input& input) {
  Bytes bytes(input.available());
  input.read(bytes.data(), static_cast<int>(bytes.size()));
  return toHex(bytes);
}

/// Takes at most three bytes of each write.
struct ShortOutput : zek::Output {
  int write(const void*, int size) override { return ++writes, std::min(size, 3); }

  int writes = 0;
};

}  // namespace test
