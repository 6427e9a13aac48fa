#pragma once

#include <concepts>
#include <type_traits>
#include <utility>

#include "zek/core/Api.h"
#include "zek/core/Buffer.h"
#include "zek/core/Geometry.h"
#include "zek/core/JsonValue.h"
#include "zek/core/Long.h"
#include "zek/core/Property.h"
#include "zek/core/PropertyHelper.h"
#include "zek/core/Time.h"
#include "zek/core/Uuid.h"
#include "zek/core/Varint.h"

/// The JSON form of each member type, as a pair of functions. A library adds a type by declaring
/// such a pair for it and calling `registerPropertyConverters`.
namespace zek {

/// Numbers, bools and strings take any JSON value, by the conversions of `JsonValue`.
template <class T>
concept JsonScalar = std::is_arithmetic_v<T> || std::same_as<T, WideString>;

template <JsonScalar T>
void convertPropertyToClass(const JsonValue& json, T& value) {
  value = json.operator T();
}

template <JsonScalar T>
void convertPropertyToJson(const T& value, JsonValue& json) {
  json = JsonValue(value);
}

template <class T>
void convertPropertyToClass(const JsonValue& json, DistinctInteger<T>& value) {
  value = json.operator T();
}

template <class T>
void convertPropertyToJson(const DistinctInteger<T>& value, JsonValue& json) {
  json = static_cast<T>(value);
}

/// Plain integers; a span counts seconds.
ZEKCORE_API void convertPropertyToClass(const JsonValue& json, Varint& value);
ZEKCORE_API void convertPropertyToJson(const Varint& value, JsonValue& json);
ZEKCORE_API void convertPropertyToClass(const JsonValue& json, Varint64& value);
ZEKCORE_API void convertPropertyToJson(const Varint64& value, JsonValue& json);
ZEKCORE_API void convertPropertyToClass(const JsonValue& json, TimeSpan& value);
ZEKCORE_API void convertPropertyToJson(const TimeSpan& value, JsonValue& json);

/// Texts: Base64, local time without a zone, and hexadecimal. Any other value throws.
ZEKCORE_API void convertPropertyToClass(const JsonValue& json, Buffer& value);
ZEKCORE_API void convertPropertyToJson(const Buffer& value, JsonValue& json);
ZEKCORE_API void convertPropertyToClass(const JsonValue& json, Time& value);
ZEKCORE_API void convertPropertyToJson(const Time& value, JsonValue& json);
ZEKCORE_API void convertPropertyToClass(const JsonValue& json, Uuid& value);
ZEKCORE_API void convertPropertyToJson(const Uuid& value, JsonValue& json);
ZEKCORE_API void convertPropertyToClass(const JsonValue& json, uuid_node_t& value);
ZEKCORE_API void convertPropertyToJson(const uuid_node_t& value, JsonValue& json);

/// Objects with one number a field. A missing one reads as 0, even a quaternion's `w`. A point
/// replaces its target; the others keep the members that a target object already has.
ZEKCORE_API void convertPropertyToClass(const JsonValue& json, Point_T<int>& value);
ZEKCORE_API void convertPropertyToJson(const Point_T<int>& value, JsonValue& json);
ZEKCORE_API void convertPropertyToClass(const JsonValue& json, Point_T<float>& value);
ZEKCORE_API void convertPropertyToJson(const Point_T<float>& value, JsonValue& json);
ZEKCORE_API void convertPropertyToClass(const JsonValue& json, Rect_T<int>& value);
ZEKCORE_API void convertPropertyToJson(const Rect_T<int>& value, JsonValue& json);
ZEKCORE_API void convertPropertyToClass(const JsonValue& json, Rect_T<float>& value);
ZEKCORE_API void convertPropertyToJson(const Rect_T<float>& value, JsonValue& json);
ZEKCORE_API void convertPropertyToClass(const JsonValue& json, Vector2& value);
ZEKCORE_API void convertPropertyToJson(const Vector2& value, JsonValue& json);
ZEKCORE_API void convertPropertyToClass(const JsonValue& json, Vector3& value);
ZEKCORE_API void convertPropertyToJson(const Vector3& value, JsonValue& json);
ZEKCORE_API void convertPropertyToClass(const JsonValue& json, Vector4& value);
ZEKCORE_API void convertPropertyToJson(const Vector4& value, JsonValue& json);
ZEKCORE_API void convertPropertyToClass(const JsonValue& json, Quaternion& value);
ZEKCORE_API void convertPropertyToJson(const Quaternion& value, JsonValue& json);

/// An object of the class that the JSON names; the handle is null unless that is a `C`.
template <std::derived_from<Property> C>
void convertPropertyToClass(const JsonValue& json, Handle<C>& value) {
  value = PropertyHelper::convertPropertyToClass(json);
}

template <std::derived_from<Property> C>
void convertPropertyToJson(const Handle<C>& value, JsonValue& json) {
  PropertyHelper::convertPropertyToJson(value.get(), json);
}

/// Anything but an array gives an empty container. When an element throws, the container keeps
/// its full size.
template <StreamedList T>
void convertPropertyToClass(const JsonValue& json, T& container) {
  container = T(json.isArray() ? json.size() : 0);
  int index = 0;
  for (auto&& slot : container) {
    // The slots of a `vector<bool>` are not bools.
    typename T::value_type element{};
    convertPropertyToClass(json[index++], element);
    slot = std::move(element);
  }
}

template <StreamedList T>
void convertPropertyToJson(const T& container, JsonValue& json) {
  JsonValue array(JsonValue::arrayValue);
  for (const auto& element : container) convertPropertyToJson(element, array[array.size()]);
  json.swap(array);
}

}  // namespace zek
