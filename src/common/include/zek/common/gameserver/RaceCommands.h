#pragma once

#include <vector>

#include "zek/common/framework/CmdPlatform.h"

// The framework's own commands use the ids 0x1200 to 0x1204 and 0x1208 too, so one analyser serves
// only one of the two families.

/// Carries a number, to test a connection.
class ZEKCOMMON_API CCmdGS_test : public CCmdPlatform {
 public:
  ZEK_COMMAND(CCmdGS_test, CCmdPlatform, 0x113C)

  std::uint32_t Value1 = 0;
  ZEK_FIELDS(Value1)
};

/// Carries a position, to test its synchronisation.
class ZEKCOMMON_API CCmdGS_testSyncPos : public CCmdPlatform {
 public:
  ZEK_COMMAND(CCmdGS_testSyncPos, CCmdPlatform, 0x113D)

  zek::WideString Text1;
  float Float1 = 0, Float2 = 0;
  ZEK_FIELDS(Text1, Float1, Float2)
};

/// Asks to settle a race.
class ZEKCOMMON_API CCmdGS_RaceBalanceRequest : public CCmdPlatform {
 public:
  ZEK_COMMAND(CCmdGS_RaceBalanceRequest, CCmdPlatform, 0x113F)

  zek::WideString Text1;
  std::int32_t Integer1 = 0;
  ZEK_FIELDS(Text1, Integer1)
};

/// Confirms that the race is settled.
class ZEKCOMMON_API CCmdGS_RaceBalanceOK : public CCmdPlatform {
 public:
  ZEK_COMMAND(CCmdGS_RaceBalanceOK, CCmdPlatform, 0x1140)
};

/// A pawn is ready.
class ZEKCOMMON_API CCmdGS_PawnReady : public CCmdPlatform {
 public:
  ZEK_COMMAND(CCmdGS_PawnReady, CCmdPlatform, 0x11FD)

  zek::WideString Text1;
  ZEK_FIELDS(Text1)
};

/// All players are ready.
class ZEKCOMMON_API CCmdGS_AllPlayerReady : public CCmdPlatform {
 public:
  ZEK_COMMAND(CCmdGS_AllPlayerReady, CCmdPlatform, 0x11FE)
};

/// A pawn has finished its run.
class ZEKCOMMON_API CCmdGS_RunDown : public CCmdPlatform {
 public:
  ZEK_COMMAND(CCmdGS_RunDown, CCmdPlatform, 0x11FF)

  float Float1 = 0, Float2 = 0, Float3 = 0;
  ZEK_FIELDS(Float1, Float2, Float3)
};

/// All pawns have finished their runs.
class ZEKCOMMON_API CCmdGS_AllRunDown : public CCmdPlatform {
 public:
  ZEK_COMMAND(CCmdGS_AllRunDown, CCmdPlatform, 0x1200)
};

/// The pawns may run.
class ZEKCOMMON_API CCmdGS_PawnCanRun : public CCmdPlatform {
 public:
  ZEK_COMMAND(CCmdGS_PawnCanRun, CCmdPlatform, 0x1201)
};

/// A pawn starts to run.
class ZEKCOMMON_API CCmdGS_PawnStartRun : public CCmdPlatform {
 public:
  ZEK_COMMAND(CCmdGS_PawnStartRun, CCmdPlatform, 0x1202)

  zek::WideString Text1;
  ZEK_FIELDS(Text1)
};

/// A pawn is running. Peers send the values even before the head.
class ZEKCOMMON_API CCmdGS_PawnRunning : public CCmdPlatform {
 public:
  ZEK_COMMAND(CCmdGS_PawnRunning, CCmdPlatform, 0x1203)
  ZEK_KEEPS_ITSELF(CCmdGS_PawnRunning)

  float Float1 = 0;
  std::vector<std::int16_t> ValueList;
  // The list is emptied first, so that a package cut before its count leaves none of the old
  // values.
  ZEK_FIELDS(wire::custom([this](auto& transfer) {
               if constexpr (std::remove_reference_t<decltype(transfer)>::kReads) ValueList.clear();
               return true;
             }),
             ValueList, wire::base<CCmdPlatform>(*this), Float1)
};

/// Carries a pawn's score.
class ZEKCOMMON_API CCmdGS_PawnScore : public CCmdPlatform {
 public:
  ZEK_COMMAND(CCmdGS_PawnScore, CCmdPlatform, 0x1204)

  zek::WideString Text1;
  std::int32_t Integer1 = 0;
  float Float1 = 0;
  ZEK_FIELDS(Text1, Integer1, Float1)
};

/// Carries a pawn's input.
class ZEKCOMMON_API CCmdGS_PawnInput : public CCmdPlatform {
 public:
  ZEK_COMMAND(CCmdGS_PawnInput, CCmdPlatform, 0x1206)

  std::uint8_t Byte1 = 0;
  ZEK_FIELDS(Byte1)
};

/// Carries a pawn's power time.
class ZEKCOMMON_API CCmdGS_PowerTime : public CCmdPlatform {
 public:
  ZEK_COMMAND(CCmdGS_PowerTime, CCmdPlatform, 0x1207)

  zek::WideString Text1;
  float Float1 = 0;
  ZEK_FIELDS(Text1, Float1)
};

/// A pawn has fouled.
class ZEKCOMMON_API CCmdGS_PawnFouled : public CCmdPlatform {
 public:
  ZEK_COMMAND(CCmdGS_PawnFouled, CCmdPlatform, 0x1208)

  zek::WideString Text1;
  float Float1 = 0;
  std::uint8_t Byte1 = 0;
  ZEK_FIELDS(Text1, Float1, Byte1)
};
