#pragma once

#include <map>
#include <vector>

#include "zek/common/framework/CmdPlatform.h"

/// One entry of the system information.
struct ZEKCOMMON_API cSystemInfo {
  ZEK_RECORD(cSystemInfo)

  zek::WideString Text1, Text2, Text3, Text4;
  ZEK_FIELDS(Text1, Text2, Text3, Text4)
};

/// Asks for the system information.
class ZEKCOMMON_API CCmdSystemInfoRequest : public CCmdPlatform {
 public:
  ZEK_COMMAND(CCmdSystemInfoRequest, CCmdPlatform, 0x1059)

  zek::WideString Text1;
  ZEK_FIELDS(Text1)
};

/// Gives the system information. Peers send the list even before the head.
class ZEKCOMMON_API CCmdSystemInfoReply : public CCmdPlatform {
 public:
  ZEK_COMMAND(CCmdSystemInfoReply, CCmdPlatform, 0x105A)
  ZEK_KEEPS_ITSELF(CCmdSystemInfoReply)

  std::vector<cSystemInfo> SystemInfos;
  bool Flag1 = false;
  std::int32_t Value1 = 0;
  bool Flag2 = false;
  std::int32_t Value2 = 0;
  ZEK_FIELDS(wire::list(SystemInfos, wire::kMayBeCutShort), wire::base<CCmdPlatform>(*this), Flag1,
             Value1, Flag2, Value2)
};

/// Carries the profiler's samples.
class ZEKCOMMON_API CCmdProfilerUsage : public CCmdPlatform {
 public:
  ZEK_COMMAND(CCmdProfilerUsage, CCmdPlatform, 0x1900)
  ZEK_KEEPS_ITSELF(CCmdProfilerUsage)

  std::vector<float> Samples;
  std::vector<std::uint32_t> Numbers;
  ZEK_FIELDS(wire::list(Samples, wire::kMayBeCutShort | wire::kAppends),
             wire::list(Numbers, wire::kMayBeCutShort | wire::kAppends))
};

/// Switches the profiler.
class ZEKCOMMON_API CCmdProfilerEnable : public CCmdPlatform {
 public:
  ZEK_COMMAND(CCmdProfilerEnable, CCmdPlatform, 0x1901)

  std::uint8_t Value1 = 0;
  ZEK_FIELDS(Value1)
};

/// The base of the commands that carry one profiling payload, under a type that the peers agree on.
class ZEKCOMMON_API CCmdProfilingPack : public CCmdPlatform {
 public:
  ZEK_COMMAND_BASE(CCmdProfilingPack, CCmdPlatform)

  std::int32_t packType = 0;
  CDataPackager packager;
  ZEK_FIELDS(packType, packager)
};

/// Carries a profiling payload to the server.
class ZEKCOMMON_API CCmdProfilingPackRequest : public CCmdProfilingPack {
 public:
  ZEK_COMMAND(CCmdProfilingPackRequest, CCmdProfilingPack, 0x1093)
};

/// Carries a profiling payload back.
class ZEKCOMMON_API CCmdProfilingPackReply : public CCmdProfilingPack {
 public:
  ZEK_COMMAND(CCmdProfilingPackReply, CCmdProfilingPack, 0x1094)
};

/// The highest values that were measured under one name.
struct ZEKCOMMON_API cProfilingMaxValue {
  ZEK_RECORD(cProfilingMaxValue)

  /// Whether any of the three values is above 0.
  bool IsValid();

  zek::WideString Name;
  std::int32_t Value1 = 0, Value2 = 0, Value3 = 0;
  ZEK_FIELDS(Name, Value1, Value2, Value3)
};

/// Gives the highest values so far.
struct ZEKCOMMON_API CmdProfilingPack_GetMaxValues {
  ZEK_DATA_RECORD(CmdProfilingPack_GetMaxValues)
  CmdProfilingPack_GetMaxValues() = default;
  ZEK_KEEPS_ITSELF(CmdProfilingPack_GetMaxValues)

  std::map<zek::WideString, cProfilingMaxValue> MaxValues;
  ZEK_FIELDS(wire::keyedBy(MaxValues, &cProfilingMaxValue::Name, wire::kMayBeCutShort))
};

/// Hands in the highest values.
struct ZEKCOMMON_API CmdProfilingPack_SubmitMaxValues {
  ZEK_DATA_RECORD(CmdProfilingPack_SubmitMaxValues)
  CmdProfilingPack_SubmitMaxValues() = default;
  ZEK_KEEPS_ITSELF(CmdProfilingPack_SubmitMaxValues)

  std::map<zek::WideString, cProfilingMaxValue> MaxValues;
  ZEK_FIELDS(wire::keyedBy(MaxValues, &cProfilingMaxValue::Name, wire::kMayBeCutShort))
};
