#include "zek/common/framework/ValueMask.h"

#include <chrono>
#include <random>

#include "platform/Random.h"

const zek::WideString g_DeviceType_Mobile = L"MobilePay";
const zek::WideString g_DeviceType_QRCode = L"QRCode";
const zek::WideString g_DeviceType_TV = L"TVPay";

namespace {

/// From 1 to 0x8000. The generator is seeded here, so that no two processes are likely to share a
/// mask.
int drawMask() {
  const auto now = std::chrono::steady_clock::now().time_since_epoch().count();
  std::random_device entropy;
  platform::Random generator(entropy() ^ static_cast<std::uint32_t>(now));
  return generator.next() + 1;
}

const int mask = drawMask();

}  // namespace

int g_ConfuseData(int value) {
  return value ^ mask;
}

int g_UnConfuseData(int value) {
  return value ^ mask;
}
