#pragma once

#include <gmock/gmock.h>

#include <string>
#include <string_view>

#include "platform/Text.h"
#include "zek/core/Json.h"

namespace test {

/// The value of a well-formed UTF-8 text.
inline zek::JsonValue json(std::string_view text) {
  zek::JsonValue value;
  EXPECT_TRUE(zek::Json::parseValue(platform::fromUtf8(text).c_str(), value)) << text;
  return value;
}

/// The compact text of a value, as UTF-8.
inline std::string jsonText(const zek::JsonValue& value) {
  return platform::toUtf8(zek::Json::convertToString(value, false).view());
}

}  // namespace test
