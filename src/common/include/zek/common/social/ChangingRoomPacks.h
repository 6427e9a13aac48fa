#pragma once

#include <vector>

#include "zek/common/framework/CmdPackWrapper.h"
#include "zek/common/gameserver/Equipment.h"

/// Carries a sub-packet of the changing room to the server.
class ZEKCOMMON_API CCmdChangingRoomPackRequest : public CCmdPackWrapper {
 public:
  ZEK_COMMAND(CCmdChangingRoomPackRequest, CCmdPackWrapper, 0x107A)
};

/// Carries a sub-packet of the changing room back.
class ZEKCOMMON_API CCmdChangingRoomPackReply : public CCmdPackWrapper {
 public:
  ZEK_COMMAND(CCmdChangingRoomPackReply, CCmdPackWrapper, 0x107B)
};

/// Asks for the player's equipment.
struct ZEKCOMMON_API ChangingRoomPack_LoadUserDataRequest {
  ZEK_COMMAND_RECORD(ChangingRoomPack_LoadUserDataRequest)

  std::int32_t Value = 0;
  ZEK_FIELDS(Value)
};

/// Gives the player's equipment.
struct ZEKCOMMON_API ChangingRoomPack_LoadUserDataReply {
  ZEK_COMMAND_RECORD(ChangingRoomPack_LoadUserDataReply)
  ChangingRoomPack_LoadUserDataReply() = default;
  ZEK_KEEPS_ITSELF(ChangingRoomPack_LoadUserDataReply)

  EquipAttributeData Equips[6];
  std::vector<std::int32_t> Values;
  std::int32_t Table[6][8] = {};
  ZEK_FIELDS(Equips, wire::list(Values, wire::kCountMayBeMissing), Table)
};

/// Asks to change equipment.
struct ZEKCOMMON_API ChangingRoomPack_UpdateEquipRequest {
  ZEK_COMMAND_RECORD(ChangingRoomPack_UpdateEquipRequest)

  std::int32_t Value = 0;
  EquipAttributeData Equip;
  ZEK_FIELDS(Value, Equip)
};

/// Answers the request to change equipment.
struct ZEKCOMMON_API ChangingRoomPack_UpdateEquipReply {
  ZEK_COMMAND_RECORD(ChangingRoomPack_UpdateEquipReply)

  bool Flag = false;
  zek::WideString Text;
  ZEK_FIELDS(Flag, Text)
};

/// Asks to buy equipment.
struct ZEKCOMMON_API ChangingRoomPack_BuyEquipRequest {
  ZEK_COMMAND_RECORD(ChangingRoomPack_BuyEquipRequest)

  std::int32_t Value1 = 0, Value2 = 0, Value3 = 0, Value4 = 0;
  ZEK_FIELDS(Value1, Value2, Value3, Value4)
};

/// Answers the request to buy equipment.
struct ZEKCOMMON_API ChangingRoomPack_BuyEquipReply {
  ZEK_COMMAND_RECORD(ChangingRoomPack_BuyEquipReply)

  std::int32_t Value1 = 0, Value2 = 0, Value3 = 0;
  bool Flag = false;
  zek::WideString Text;
  ZEK_FIELDS(Flag, Value2, Text, Value1, Value3)
};

/// Asks to draw equipment by luck.
struct ZEKCOMMON_API ChangingRoomPack_LuckDrawEquipRequest {
  ZEK_COMMAND_RECORD(ChangingRoomPack_LuckDrawEquipRequest)

  std::int32_t Value = 0;
  ZEK_FIELDS(Value)
};

/// Answers the request to draw equipment by luck.
struct ZEKCOMMON_API ChangingRoomPack_LuckDrawEquipReply {
  ZEK_COMMAND_RECORD(ChangingRoomPack_LuckDrawEquipReply)

  bool Flag = false;
  std::int32_t Value = 0;
  zek::WideString Text;
  ZEK_FIELDS(Flag, Text, Value)
};
