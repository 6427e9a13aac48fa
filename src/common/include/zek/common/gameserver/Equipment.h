#pragma once

#include "zek/common/framework/Wire.h"

/// One part of a player's equipment.
struct ZEKCOMMON_API EquipPartData {
  ZEK_COMMAND_RECORD(EquipPartData)

  float Float1 = 0, Float2 = 0, Float3 = 0, Float4 = 0, Float5 = 0;
  std::uint8_t Byte1 = 0, Byte2 = 0, Byte3 = 0;
  ZEK_FIELDS(Float1, Float2, Float3, Float4, Float5, Byte1, Byte2, Byte3)
};

/// A player's equipment: six parts, and the values that go with them.
struct ZEKCOMMON_API EquipAttributeData {
  ZEK_COMMAND_RECORD(EquipAttributeData)

  std::int32_t Integer1 = 0, Integer2 = 0, Integer3 = 0;
  std::uint8_t Byte1 = 0, Byte2 = 0, Byte3 = 0;
  std::int32_t Integer4 = 0;
  EquipPartData Part1, Part2;
  std::int32_t Integer5 = 0;
  EquipPartData Part3;
  std::int32_t Integer6 = 0;
  EquipPartData Part4, Part5;
  std::int32_t Integer7 = 0, Integer8 = 0;
  EquipPartData Part6;
  ZEK_FIELDS(Integer1, Integer2, Integer3, Byte1, Byte2, Byte3, Integer4, Part1, Part2, Integer5,
             Part3, Integer6, Part4, Part5, Integer7, Integer8, Part6)
};
