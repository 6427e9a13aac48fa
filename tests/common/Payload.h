#pragma once

#include <gtest/gtest.h>

#include <string>
#include <string_view>

#include "support/Hex.h"
#include "zek/common/framework/CmdHead.h"

/// Payloads as hexadecimal text, to compare with bytes that were made independently.
namespace test {

/// What a platform or system command sends before its own fields, when it is new.
inline constexpr std::string_view kNewHead = "0002 0000 00000000000000000000000000000000 00 ";

inline Bytes payloadOf(const zek::wire::Packager& package) {
  return {package.GetBuffer(), package.GetBuffer() + package.GetDataSize()};
}

/// Hexadecimal text with any spacing, in the spacing of `toHex`.
inline std::string hex(std::string_view text) {
  return toHex(fromHex(text));
}

template <class Packager = CCmdPackager>
Packager packageOf(const Bytes& payload) {
  Packager package;
  package.Write(payload.data(), static_cast<int>(payload.size()));
  return package;
}

template <class Packager = CCmdPackager>
Packager packageOf(std::string_view hexText) {
  return packageOf<Packager>(fromHex(hexText));
}

/// What the command or record writes.
template <class Packager = CCmdPackager>
std::string written(const auto& object) {
  Packager package;
  EXPECT_TRUE(object.Write(&package));
  return toHex(payloadOf(package));
}

/// Whether the command or record reads the payload, to its last byte.
template <class Packager = CCmdPackager, class T>
bool readsWhole(T& object, std::string_view hexText) {
  Packager package = packageOf<Packager>(hexText);
  if constexpr (std::derived_from<T, CCmdHead>) package.SetCmdID(object.GetID());
  return object.Read(&package) && package.GetUnreadSize() == 0;
}

/// Expects that `object` writes the payload, and that a new one which read it writes it again.
template <class Packager = CCmdPackager, class T>
void expectWireForm(const T& object, std::string_view hexText) {
  EXPECT_EQ(written<Packager>(object), hex(hexText));
  T fresh;
  EXPECT_TRUE(readsWhole<Packager>(fresh, hexText));
  EXPECT_EQ(written<Packager>(fresh), hex(hexText));
}

}  // namespace test
