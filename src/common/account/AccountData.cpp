#include "zek/common/account/AccountData.h"

#include <algorithm>

#include "framework/Arithmetic.h"

using zek::wire::wrappingAdd;

namespace {

using ItemList = std::vector<FGameItem>;

bool holds(const ItemList& items, int index) {
  return index >= 0 && index < std::ssize(items);
}

void deleteAt(ItemList& items, int index) {
  if (holds(items, index)) items.erase(items.begin() + index);
}

FGameItem* itemAt(ItemList& items, int index) {
  if (!holds(items, index)) return nullptr;
  if (items[index].Count > 0) return &items[index];
  deleteAt(items, index);
  return nullptr;
}

bool use(ItemList& items, int index, int amount) {
  FGameItem* item = amount > 0 ? itemAt(items, index) : nullptr;
  if (!item) return false;
  item->Count -= amount;
  if (item->Count < 1) deleteAt(items, index);
  return true;
}

}  // namespace

void AccountData::Reset() {
  // Only the Kinect record's common part outlives a reset.
  const FGameObject kinectGame = KinectRecord;  // NOLINT(cppcoreguidelines-slicing)
  *this = {};
  static_cast<FGameObject&>(KinectRecord) = kinectGame;
}

bool AccountData::AddItem(FGameItem item) {
  if (!item.IsValid()) return false;
  const auto held = std::ranges::find(Items, item.Name, &FGameItem::Name);
  if (held != Items.end()) {
    held->Count = wrappingAdd(held->Count, item.Count);
  } else {
    Items.push_back(std::move(item));
  }
  return true;
}

int AccountData::GetItemNum(zek::WideString name) {
  int sum = 0;
  for (const FGameItem& item : Items) {
    if (item.Name == name) sum = wrappingAdd(sum, item.Count);
  }
  return sum;
}

FGameItem* AccountData::GetItem(int index) {
  return itemAt(Items, index);
}

FGameItem* AccountData::GetGiftBox(int index) {
  return itemAt(GiftBoxes, index);
}

void AccountData::DelItem(int index) {
  deleteAt(Items, index);
}

void AccountData::DelGiftBox(int index) {
  deleteAt(GiftBoxes, index);
}

bool AccountData::UseItem(int index, int amount) {
  return use(Items, index, amount);
}

bool AccountData::UseGiftBox(int index) {
  return use(GiftBoxes, index, 1);
}

void AccountData::OnGetVIP(int level) {
  if (level == 0) return;
  for (auto& [gameId, record] : TrainingRecords) {
    record.CoolDown = 0;
    record.PlayCount = 0;
    record.Flag2 = false;
  }
}

void AccountData::DropVisitorScore() {
  for (auto& [gameId, record] : TrainingRecords) record.BestScore = -1;
}

void AccountData::AddNewbieFlag(int bits) {
  NewbieFlags |= bits;
}

bool AccountData::HasNewbieFlag(int bits) {
  return (NewbieFlags & bits) != 0;
}

void AccountData::AddGiftBox(FGameItem) {}

int AccountData::GetGiftBoxLeftDay(int) {
  return 0;
}

void AccountData::CheckGiftOutOfDate() {}

void AccountData::ClearNewFlag() {}

void AccountData::OnLostVIP() {}

zek::WideString AccountData::SaveStringFromMission() {
  return {};
}

void AccountData::LoadMissionFromString(zek::WideString&) {}

zek::WideString AccountData::SaveStringFromGift() {
  return {};
}

void AccountData::LoadGiftFromString(zek::WideString&) {}

void AccountData::RecountEnergyTime() {}

void AccountData::ResetTrainingMap() {}

void AccountData::ResetMissionMap() {}

void AccountData::ResetRushMap() {}

void AccountData::ResetMusicMap() {}

void AccountData::ResetBrainMap() {}

void AccountData::ResetCalorie() {}

void AccountData::UnLock(int, int, int) {}

FGameMission* AccountData::GetMission(int) {
  return nullptr;
}
