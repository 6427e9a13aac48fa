#pragma once

#include <vector>

#include "zek/common/framework/Wire.h"

/// Something that a member wears or carries.
struct ZEKCOMMON_API Prop {
  ZEK_COMMAND_RECORD(Prop)

  std::int32_t Value1 = 0;
  std::uint32_t Value2 = 0, Value3 = 0;
  std::int32_t Value4 = 0, Value5 = 0;
  ZEK_FIELDS(Value1, Value2, Value3, Value4, Value5)
};

/// How a member looks.
struct ZEKCOMMON_API MemberVisual {
  ZEK_COMMAND_RECORD(MemberVisual)

  std::int32_t Value1 = 0;
  std::uint32_t Value2 = 0;
  std::int32_t Value3 = 0;
  std::uint32_t Value4 = 0;
  std::int32_t Value5 = 0;
  std::uint32_t Value6 = 0;
  Prop Prop1, Prop2, Prop3, Prop4, Prop5, Prop6, Prop7;
  ZEK_FIELDS(Value1, Value2, Value3, Value4, Value5, Value6, Prop1, Prop2, Prop3, Prop4, Prop5,
             Prop6, Prop7)
};

/// One member of a home.
struct ZEKCOMMON_API MemberData {
  ZEK_COMMAND_RECORD(MemberData)

  std::int32_t Value = 0;
  zek::WideString Text1, Text2, Text3;
  bool Flag = false;
  MemberVisual Visual;
  zek::WideString Text4, Text5, Text6;
  ZEK_FIELDS(Value, Text1, Text2, Text3, Flag, Visual, Text4, Text5, Text6)
};

/// A home, with its members.
struct ZEKCOMMON_API HomeData {
  ZEK_COMMAND_RECORD(HomeData)
  HomeData() = default;
  ZEK_KEEPS_ITSELF(HomeData)

  std::int32_t Value1 = -1, Value2 = -1;
  zek::WideString Text1;
  std::int32_t Value3 = -1;
  zek::WideString Text2;
  std::int32_t Value4 = -1;
  zek::WideString Text3;
  std::vector<MemberData> Members;
  ZEK_FIELDS(Value1, Value2, Text1, Value3, Text2, Value4, Text3, Members)
};
