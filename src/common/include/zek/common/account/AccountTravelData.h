#pragma once

#include <map>

#include "zek/common/framework/Wire.h"

/// One attraction of the travel world.
struct ZEKCOMMON_API FAttractData {
  ZEK_RECORD(FAttractData, virtual)

  bool IsValid() const { return AttractionId >= 0; }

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

  bool IsReaded() const { return ReadFlag; }
  bool IsValid() const { return ValidFlag; }
  int getCurVehicle() const { return CurrentVehicle; }

  /// Loading takes three steps: the version from the text, the rest of the text, and its entries,
  /// which are added to those that are there.
  void SetAnalyVersion(const zek::WideString& text);
  zek::WideString getStringFromAnalyVersion(const zek::WideString& text) const;
  void LoadAttractDataFromString(const zek::WideString& text);
  zek::WideString SaveStringFromAttractData() const;

  /// Files a valid attraction, unless one with its id is there.
  void SetAddNewAttractData(FAttractData attraction);
  void SetAttractToUnlock(int id);

  /// 0 for an unknown attraction.
  int getIsUnlockedValue(int id) const;
  int getTaskLevelValue(int id) const;

  bool ReadFlag = false, ValidFlag = false;
  std::int32_t Version = 0, CurrentVehicle = 0;
  std::map<std::int32_t, FAttractData> Attractions;
  ZEK_FIELDS(ReadFlag, ValidFlag, CurrentVehicle, Version,
             wire::keyedBy(Attractions, &FAttractData::AttractionId))
};
