#pragma once

#include "zek/core/Api.h"
#include "zek/core/JsonValue.h"
#include "zek/core/Property.h"
#include "zek/core/Stream.h"

namespace zek {

/// Carries whole property objects as JSON values, texts, UTF-8 streams and files. A null object is
/// JSON's null. The way back makes an object of the class that "__class__" names, or gives null.
class ZEKCORE_API PropertyHelper {
 public:
  PropertyHelper() = delete;

  static void convertPropertyToJson(const Property* object, JsonValue& target);
  static Handle<Property> convertPropertyToClass(const JsonValue& value);

  static WideString convertToString(const Property* object, bool indented);
  static Handle<Property> convertToClass(const WideString& text);

  static bool write(const Property* object, Output* output, bool indented);
  static Handle<Property> read(Input* input);

  static bool save(const Property* object, const WideString& path, bool indented);
  static Handle<Property> load(const WideString& path);
};

}  // namespace zek
