#pragma once

#include <map>

#include "zek/common/framework/Wire.h"

/// One attraction of the travel world.
struct ZEKCOMMON_API FAttractData {
  ZEK_RECORD(FAttractData, virtual)

  bool IsValid() { return AttractionId >= 0; }

  std::int32_t AttractionId = -1, Unlocked = 0, TaskLevel = 0;
  ZEK_FIELDS(AttractionId, Unlocked, TaskLevel)
};

/// A player's progress in the travel world. Hosts keep its attractions as a text: the version and
/// a bar, and then "id-unlocked-level;" for each, as in "0|4-1-2;9-0-0;". Only version 0 is known.
struct ZEKCOMMON_API AccountTravelData {
  ZEK_RECORD(AccountTravelData)

  AccountTravelData() = default;
  AccountTravelData(const AccountTravelData&) = default;
  AccountTravelData& operator=(const AccountTravelData&) = default;

  bool IsReaded() { return ReadFlag; }
  bool IsValid() { return ValidFlag; }
  int getCurVehicle() { return CurrentVehicle; }

  /// Loading takes three steps: the version from the text, the rest of the text, and its entries,
  /// which are added to those that are there.
  void SetAnalyVersion(zek::WideString& text);
  zek::WideString getStringFromAnalyVersion(zek::WideString& text);
  void LoadAttractDataFromString(zek::WideString& text);
  zek::WideString SaveStringFromAttractData();

  /// Files a valid attraction, unless one with its id is there.
  void SetAddNewAttractData(FAttractData attraction);
  void SetAttractToUnlock(int id);

  /// 0 for an unknown attraction.
  int getIsUnlockedValue(int id);
  int getTaskLevelValue(int id);

  bool ReadFlag = false, ValidFlag = false;
  std::int32_t Version = 0, CurrentVehicle = 0;
  std::map<std::int32_t, FAttractData> Attractions;
  ZEK_FIELDS(ReadFlag, ValidFlag, CurrentVehicle, Version,
             wire::keyedBy(Attractions, &FAttractData::AttractionId, wire::kEmptiedBeforeCount))
};
