#include <cstdint>
#include <list>
#include <vector>

#include "zek/core/PropertyDefinition.h"

/// Property classes of a library other than zekcore, with a member of every kind.

class AllNumbers : public zek::Property {
 public:
  ZEK_PROPERTY(AllNumbers, zek::Property)

  bool flag = false;
  float single = 0;
  double real = 0;
  char letter = 0;
  zek::long_t long32 = 0;
  zek::ulong_t ulong32 = 0;
  std::int8_t int8 = 0;
  std::uint8_t uint8 = 0;
  std::int16_t int16 = 0;
  std::uint16_t uint16 = 0;
  std::int32_t int32 = 0;
  std::uint32_t uint32 = 0;
  std::int64_t int64 = 0;
  zek::Varint varint;
  zek::Varint64 varint64;
};

class AllTypes : public AllNumbers {
 public:
  ZEK_PROPERTY(AllTypes, AllNumbers)

  zek::WideString text;
  zek::Buffer buffer;
  zek::Point_T<int> point;
  zek::Point_T<float> pointf;
  zek::Rect_T<int> rect;
  zek::Rect_T<float> rectf;
  zek::Quaternion quaternion;
  zek::Vector2 vector2;
  zek::Vector3 vector3;
  zek::Vector4 vector4;
  zek::Time time;
  zek::TimeSpan span;
  zek::Uuid uuid;
  zek::uuid_node_t node;
  zek::Handle<zek::Message> message;
  zek::Handle<zek::Property> property;
  std::vector<bool> flags;
  std::list<zek::Handle<zek::Message>> messages;
};

ZEK_DEFINE_PROPERTY(AllNumbers, flag, single, real, letter, long32, ulong32, int8, uint8, int16,
                    uint16, int32, uint32, int64, varint, varint64)
ZEK_DEFINE_PROPERTY(AllTypes, text, buffer, point, pointf, rect, rectf, quaternion, vector2,
                    vector3, vector4, time, span, uuid, node, message, property, flags, messages)
