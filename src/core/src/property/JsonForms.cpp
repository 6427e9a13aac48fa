#include "zek/core/JsonForms.h"

#include "zek/core/Exception.h"
#include "zek/core/MemberList.h"

namespace zek {

void convertPropertyToClass(const JsonValue& json, Varint& value) {
  value = json.asInt32();
}

void convertPropertyToJson(const Varint& value, JsonValue& json) {
  json = static_cast<std::int32_t>(value);
}

void convertPropertyToClass(const JsonValue& json, Varint64& value) {
  value = json.asInt64();
}

void convertPropertyToJson(const Varint64& value, JsonValue& json) {
  json = static_cast<std::int64_t>(value);
}

void convertPropertyToClass(const JsonValue& json, TimeSpan& value) {
  value = TimeSpan(json.asInt64());
}

void convertPropertyToJson(const TimeSpan& value, JsonValue& json) {
  json = value.getTotalSeconds();
}

void convertPropertyToClass(const JsonValue& json, Buffer& value) {
  if (json.isString() && value.convertFromBase64(json.asString())) return;
  value.setBufferSize(0);
  throw Exception(L"void convertPropertyToClass(const String &, Buffer &)");
}

void convertPropertyToJson(const Buffer& value, JsonValue& json) {
  json = value.convertToBase64();
}

void convertPropertyToClass(const JsonValue& json, Time& value) {
  if (json.isString() && value.convertFromString(json.asString())) return;
  throw Exception(L"void convertPropertyToClass(JsonValue const &,Time &)");
}

void convertPropertyToJson(const Time& value, JsonValue& json) {
  json = value.convertToString(false);
}

void convertPropertyToClass(const JsonValue& json, Uuid& value) {
  if (json.isString() && value.convertFromString(json.asString())) return;
  throw Exception(L"void convertPropertyToClass(JsonValue const &, Uuid &)");
}

void convertPropertyToJson(const Uuid& value, JsonValue& json) {
  json = uuid_convertToString(value);
}

void convertPropertyToClass(const JsonValue& json, uuid_node_t& value) {
  if (json.isString() && value.convertFromString(json.asString())) return;
  throw Exception(L"void convertPropertyToClass(const JsonValue &, uuid_node_t &)");
}

void convertPropertyToJson(const uuid_node_t& value, JsonValue& json) {
  json = value.convertToString();
}

namespace {

/// What becomes of the members that a target object already has.
enum OtherMembers { kDropOthers, kKeepOthers };

}  // namespace

#define ZEK_READ_FIELD(value, field) convertPropertyToClass(json[L"" #field], value.field);
#define ZEK_WRITE_FIELD(value, field) json[L"" #field] = value.field;
#define ZEK_DEFINE_OBJECT_FORM(T, others, ...)                   \
  void convertPropertyToClass(const JsonValue& json, T& value) { \
    ZEK_EACH_MEMBER(ZEK_READ_FIELD, value, __VA_ARGS__)          \
  }                                                              \
  void convertPropertyToJson(const T& value, JsonValue& json) {  \
    if (others == kDropOthers) json.clear();                     \
    ZEK_EACH_MEMBER(ZEK_WRITE_FIELD, value, __VA_ARGS__)         \
  }

ZEK_DEFINE_OBJECT_FORM(Point_T<int>, kDropOthers, x, y)
ZEK_DEFINE_OBJECT_FORM(Point_T<float>, kDropOthers, x, y)
ZEK_DEFINE_OBJECT_FORM(Rect_T<int>, kKeepOthers, left, top, right, bottom)
ZEK_DEFINE_OBJECT_FORM(Rect_T<float>, kKeepOthers, left, top, right, bottom)
ZEK_DEFINE_OBJECT_FORM(Vector2, kKeepOthers, x, y)
ZEK_DEFINE_OBJECT_FORM(Vector3, kKeepOthers, x, y, z)
ZEK_DEFINE_OBJECT_FORM(Vector4, kKeepOthers, x, y, z, w)
ZEK_DEFINE_OBJECT_FORM(Quaternion, kKeepOthers, x, y, z, w)

}  // namespace zek
