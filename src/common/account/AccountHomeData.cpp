#include <algorithm>

#include "framework/Arithmetic.h"
#include "zek/common/account/FeatureRecords.h"

namespace {

constexpr int kLives = 3;
constexpr int kVipLives = 5;
constexpr int kFirstJumpOffPrice = 50;
constexpr int kFirstUnlockPrice = 10;

int priceFactor(int boughtSoFar) {
  return boughtSoFar < 2 ? 1 : boughtSoFar < 6 ? 2 : 4;
}

}  // namespace

void AccountHomeData::CostRushLife(int amount) {
  RushLife = std::max(zek::wire::wrappingSubtract(RushLife, amount), 0);
}

int AccountHomeData::GetHomeJumpOffCostDiamond() {
  return kFirstJumpOffPrice * priceFactor(JumpOffs);
}

int AccountHomeData::GetHomeRushUnlockPrice() {
  return kFirstUnlockPrice * priceFactor(RushUnlocks);
}

void AccountHomeData::OnGetVIP() {
  RushLifeCap = kVipLives;
  RushLife = std::min(RushLife, 0) + kVipLives;
}

void AccountHomeData::OnLostVIP() {
  RushLifeCap = kLives;
  RushLife = std::min(RushLife, RushLifeCap);
}

void AccountHomeData::ResetHomData(int vip) {
  Integer2 = Integer4 = RushUnlocks = JumpOffs = 0;
  RushLife = RushLifeCap = vip != 0 ? kVipLives : kLives;
  Text = zek::WideString();
}
