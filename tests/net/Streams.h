#pragma once

#include <string>

#include "support/Hex.h"
#include "zek/core/MemoryStream.h"

namespace test {

/// The stream form of a value.
template <class T>
Bytes streamed(const T& value) {
  const auto memory = zek::MemoryStream::createInstance();
  zek::OutputStream stream(memory);
  stream << value;
  Bytes bytes(memory->available());
  memory->read(bytes.data(), static_cast<int>(bytes.size()));
  return bytes;
}

/// Reads a value from its stream form, and gives the number of bytes left over.
template <class T>
int unstream(const Bytes& bytes, T& value) {
  const auto memory = zek::MemoryStream::createInstance();
  memory->write(bytes.data(), static_cast<int>(bytes.size()));
  zek::InputStream stream(memory);
  stream >> value;
  return memory->available();
}

/// Bytes without a short period, so that a lost or repeated block shows.
inline std::string noise(std::size_t size, std::uint32_t seed = 1) {
  std::string bytes(size, '\0');
  for (char& byte : bytes) {
    seed = seed * 1664525 + 1013904223;
    byte = static_cast<char>(seed >> 24);
  }
  return bytes;
}

}  // namespace test
