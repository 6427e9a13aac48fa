#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <type_traits>
#include <vector>

#include "zek/common/account/AccountTravelData.h"
#include "zek/common/account/GameActivity.h"
#include "zek/common/account/GameProgress.h"
#include "zek/common/ranking/MatchEventPacks.h"

namespace {

/// The place of a virtual function in its class's table, from a pointer to it as the compiler lays
/// that out on every target: one more than the byte offset of the slot. -1 for one that is not
/// virtual.
template <class Function>
std::ptrdiff_t slotOf(Function function) {
  static_assert(std::is_member_function_pointer_v<Function>);
  std::uintptr_t first = 0;
  std::memcpy(&first, &function, sizeof first);
  if ((first & 1) == 0) return -1;
  return static_cast<std::ptrdiff_t>((first - 1) / sizeof(void*));
}

template <class C>
std::ptrdiff_t writeSlot(auto* package) {
  return slotOf(static_cast<bool (C::*)(decltype(package)) const>(&C::Write));
}

template <class C>
std::ptrdiff_t readSlot(auto* package) {
  return slotOf(static_cast<bool (C::*)(decltype(package))>(&C::Read));
}

/// The slots of the two writers and then the two readers, the command packager's first.
template <class C>
std::vector<std::ptrdiff_t> recordSlots() {
  CCmdPackager* command = nullptr;
  CDataPackager* data = nullptr;
  return {writeSlot<C>(command), writeSlot<C>(data), readSlot<C>(command), readSlot<C>(data)};
}

using Slots = std::vector<std::ptrdiff_t>;

TEST(VirtualRecords, KeepTheSlotsThatCallersCompiledAgainst) {
  // Read through the subclasses that override them, which must keep their base's slots.
  EXPECT_EQ(recordSlots<FGameObject>(), (Slots{0, 1, 2, 3}));
  EXPECT_EQ(recordSlots<FGameMusic>(), (Slots{0, 1, 2, 3}));
  EXPECT_EQ(recordSlots<FGameKinect>(), (Slots{0, 1, 2, 3}));
  EXPECT_EQ(slotOf(&FGameMusic::SetBetterScore), 4);
  EXPECT_EQ(slotOf(&FGameMusic::IsValid), 5);
  EXPECT_EQ(slotOf(&FGameMusic::CaculateGameScore), 6);
  EXPECT_EQ(slotOf(&FGameMusic::EvaluateGameScore), 7);

  EXPECT_EQ(recordSlots<FAttractData>(), (Slots{0, 1, 2, 3}));

  EXPECT_EQ(recordSlots<FGameActivityChristmas>(), (Slots{0, 1, 2, 3}));
  EXPECT_EQ(slotOf(&FGameActivityChristmas::DealActivity), 4);
  EXPECT_EQ(slotOf(&FGameActivityChristmas::ToString), 5);
  EXPECT_EQ(slotOf(&FGameActivityChristmas::FromString), 6);
  EXPECT_EQ(slotOf(&FGameActivityChristmas::CheckEnable), 7);
  EXPECT_EQ(slotOf(&FGameActivityChristmas::DailyClear), 8);

  // Peers of this one put the data packager's first.
  EXPECT_EQ(recordSlots<MatchPack_ExchangeStampReply>(), (Slots{1, 0, 3, 2}));
}

}  // namespace
