#pragma once

#include "zek/common/framework/CmdPlatform.h"

/// The base of the commands that carry one sub-packet of a family. The sender writes the sub-packet
/// into `packager`; the receiver picks its class by `packType` and reads it from there.
class ZEKCOMMON_API CCmdPackWrapper : public CCmdPlatform {
 public:
  ZEK_COMMAND_BASE(CCmdPackWrapper, CCmdPlatform)

  /// The peers agree on what these two mean.
  std::int32_t packType = 0, packParam = 0;
  CCmdPackager packager;
  ZEK_FIELDS(packType, packParam, packager)
};
