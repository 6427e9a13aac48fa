#include "zek/core/PropertyConverter.h"

#include <cstdint>

#include "zek/core/PropertyFactory.h"

namespace zek {
namespace {

/// Property classes register their own converters. "uint64_t" also serves `unsigned long` where
/// that has 64 bits.
[[maybe_unused]] const bool kRegistered[] = {
    registerPropertyConverters<Buffer>(L"Buffer"),
    registerPropertyConverters<Point_T<int>>(L"Point"),
    registerPropertyConverters<Point_T<float>>(L"Pointf"),
    registerPropertyConverters<bool>(L"bool"),
    registerPropertyConverters<float>(L"float"),
    registerPropertyConverters<double>(L"double"),
    registerPropertyConverters<char>(L"char"),
    registerPropertyConverters<long_t>(L"long"),
    registerPropertyConverters<ulong_t>(L"ulong_t"),
    registerPropertyConverters<std::int8_t>(L"int8_t"),
    registerPropertyConverters<std::uint8_t>(L"uint8_t"),
    registerPropertyConverters<std::int16_t>(L"int16_t"),
    registerPropertyConverters<std::uint16_t>(L"uint16_t"),
    registerPropertyConverters<std::int32_t>(L"int32_t"),
    registerPropertyConverters<std::uint32_t>(L"uint32_t"),
    registerPropertyConverters<std::int64_t>(L"int64_t"),
    registerPropertyConverters<std::uint64_t>(L"uint64_t"),
    registerPropertyConverters<Varint>(L"Varint"),
    registerPropertyConverters<Varint64>(L"Varint64"),
    registerPropertyConverters<WideString>(L"String"),
    registerPropertyConverters<Quaternion>(L"Quaternion"),
    registerPropertyConverters<Rect_T<int>>(L"Rect"),
    registerPropertyConverters<Rect_T<float>>(L"Rectf"),
    registerPropertyConverters<TimeSpan>(L"TimeSpan"),
    registerPropertyConverters<Time>(L"Time"),
    registerPropertyConverters<Uuid>(L"Uuid"),
    registerPropertyConverters<uuid_node_t>(L"uuid_node_t"),
    registerPropertyConverters<Vector2>(L"Vector2"),
    registerPropertyConverters<Vector3>(L"Vector3"),
    registerPropertyConverters<Vector4>(L"Vector4"),
};

}  // namespace

IPropertyConverter::IPropertyConverter(const WideString& rttiClassName,
                                       const WideString& propertyType, bool unit)
    : rttiClassName_(rttiClassName), propertyType_(propertyType), unit_(unit) {}

Handle<Property> IPropertyConverter::createObject(const JsonValue&) const {
  return nullptr;
}

}  // namespace zek
