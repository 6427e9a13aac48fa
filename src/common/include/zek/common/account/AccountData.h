#pragma once

#include <map>
#include <vector>

#include "zek/common/account/GameItem.h"
#include "zek/common/account/GameProgress.h"

/// A player's game record: progress, items and gift boxes.
struct ZEKCOMMON_API AccountData {
  ZEK_RECORD(AccountData)

  AccountData() = default;
  AccountData(const AccountData&) = default;
  AccountData& operator=(const AccountData&) = default;

  /// Becomes as new, but for the base part of `KinectRecord`.
  void Reset();

  /// Adds a valid item's count to the first item of its name, which keeps its own expiry time; an
  /// item with a new name is appended.
  bool AddItem(FGameItem item);
  int GetItemNum(zek::WideString name);

  /// Null outside the list. An entry that is used up is deleted here, and gives null too.
  FGameItem* GetItem(int index);
  FGameItem* GetGiftBox(int index);
  void DelItem(int index);
  void DelGiftBox(int index);

  /// An entry that is used up is deleted. Using more than is held succeeds too.
  bool UseItem(int index, int amount);
  bool UseGiftBox(int index);

  void AddNewbieFlag(int bits);

  /// Whether any of the bits is set.
  bool HasNewbieFlag(int bits);

  /// A level other than 0 clears the play count, the cool-down and flag 2 of every training record,
  /// and leaves the remaining cool-down.
  void OnGetVIP(int level);

  /// Forgets the best training scores.
  void DropVisitorScore();

  /// The texts that hosts store. Loading adds to what is there and skips what it cannot read.
  /// Training: "id|score|plays|cool-down|flag_" for each valid record, then "time|slot_" twenty
  /// times. Items: "name|count|expiry=" for each valid item.
  zek::WideString SaveStringFromTraining();
  void LoadTrainingFromString(zek::WideString& text);
  zek::WideString SaveStringFromItem();
  void LoadItemFromString(zek::WideString& text);

  // Hosts call these, and they do nothing: gift boxes, among them, come only on the wire, and go
  // through `UseGiftBox`, `DelGiftBox`, `GetGiftBox` (when used up) and `Reset`. They are in the
  // library, for hosts that declare them themselves.
  void AddGiftBox(FGameItem box);
  int GetGiftBoxLeftDay(int index);
  void CheckGiftOutOfDate();
  void ClearNewFlag();
  void OnLostVIP();
  zek::WideString SaveStringFromMission();
  void LoadMissionFromString(zek::WideString& text);
  zek::WideString SaveStringFromGift();
  void LoadGiftFromString(zek::WideString& text);
  void RecountEnergyTime();
  void ResetTrainingMap();
  void ResetMissionMap();
  void ResetRushMap();
  void ResetMusicMap();
  void ResetBrainMap();
  void ResetCalorie();
  void UnLock(int, int, int);
  FGameMission* GetMission(int index);

  zek::WideString Text1, Text2;
  std::int32_t Integer1 = 0, Integer2 = 0, NewbieFlags = 0, Integer3 = 0, Integer4 = 0;
  bool Flag = false;
  std::int32_t Integer5 = 0;
  std::vector<FGameItem> GiftBoxes, Items;
  /// By game id.
  std::map<std::int32_t, FGameTraining> TrainingRecords;
  std::map<std::int32_t, FGameKinect> KinectRecords;
  std::int32_t Integer6 = 0, Integer7 = 0;
  /// Time texts by slot. The slot numbers do not travel, and are read back from 0 up.
  std::map<std::int32_t, zek::WideString> SlotTimes;
  FGameKinect KinectRecord;
  std::int32_t Integer8 = 0, Integer9 = 0;
  std::int32_t CounterArray[7] = {10, 10, 10, 10, 10, 10, 10};
  ZEK_FIELDS(Integer1, Text1, Text2, Integer6, Integer8, Integer9, CounterArray, Integer7, Integer2,
             NewbieFlags, Integer3, Integer4, Integer5, Flag, KinectRecord,
             wire::keyedBy(TrainingRecords, &FGameTraining::GameId, wire::kEmptiedBeforeCount),
             wire::numbered(SlotTimes, wire::kEmptiedBeforeCount),
             wire::keyedBy(KinectRecords, &FGameKinect::GameId, wire::kEmptiedBeforeCount),
             wire::list(Items, wire::kEmptiedBeforeCount),
             wire::list(GiftBoxes, wire::kEmptiedBeforeCount))
};
