#pragma once

#include "zek/common/framework/Wire.h"

/// One letter, as the mail and order-record commands carry it.
class ZEKCOMMON_API CLetter {
 public:
  ZEK_COMMAND_RECORD(CLetter, virtual)

  // Declared after the two functions above, so that their places in the table stay where they were.
  CLetter() = default;
  CLetter(const CLetter&) = default;
  CLetter(CLetter&&) = default;
  CLetter& operator=(const CLetter&) = default;
  CLetter& operator=(CLetter&&) = default;
  virtual ~CLetter() = default;

  std::int32_t Integer1 = -1, Integer2 = 0;
  bool Flag = false;
  zek::WideString Text1, Text2, Text3, Text4, Text5, Text6;
  ZEK_FIELDS(Integer1, Integer2, Text1, Text2, Text3, Text4, Text5, Text6, Flag)
};
