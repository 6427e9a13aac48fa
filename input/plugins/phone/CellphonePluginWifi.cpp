#include "plugins/phone/CellphonePluginWifi.h"

#include <chrono>
#include <thread>

#include "platform/Format.h"

namespace Corvane {
namespace {

constexpr std::chrono::milliseconds kPauseBeforeCall(300);

}  // namespace

int FCellphonePluginWifi::InitPlugin() {
  for (int slot = 0; slot < kDeviceSlots; ++slot) {
    slots_[slot].Identity = platform::format(L"Wifi Device - %d", slot + 1);
  }
  family_ = kDevicePhone;
  error_ = 0;
  return 1;
}

int FCellphonePluginWifi::ReleasePlugin() {
  for (WifiDeviceSlot& phone : slots_) phone.Close();
  return 1;
}

unsigned char FCellphonePluginWifi::GetDeviceStatus(tagDEVICEIDENTITY& identity) {
  return IsDeviceLost(identity) ? kStatusAbsent : kStatusConnected;
}

void FCellphonePluginWifi::GetDeviceInput(int slot, TArray<DEVICEINPUT>& out) {
  if (IsSlotNumber(slot)) slots_[slot].Samples.MoveTo(out);
}

void FCellphonePluginWifi::GetCurrentInput(int slot, DEVICEINPUT* out) {
  if (out && IsSlotNumber(slot)) *out = slots_[slot].Samples.current;
}

void FCellphonePluginWifi::GetAllCurrentInputs(DEVICEINPUT* four) {
  if (!four) return;
  for (const WifiDeviceSlot& phone : slots_) *four++ = phone.Samples.current;
}

void FCellphonePluginWifi::GetCurrentInputByIdentity(tagDEVICEIDENTITY& identity,
                                                     DEVICEINPUT* out) {
  if (!out) return;
  *out = {};
  for (const WifiDeviceSlot& phone : slots_) {
    if (phone.Identity == TextOf(identity)) *out = phone.Samples.current;
  }
}

void FCellphonePluginWifi::FillDeviceSeqs(tagDEVICEINPUTSEQ* four) {
  if (!four) return;
  for (const WifiDeviceSlot& phone : slots_) {
    const bool connected = phone.IsConnected();
    DescribeSlot(*four++, connected ? phone.Identity.c_str() : kInvalidSlotName, connected);
  }
}

int FCellphonePluginWifi::ConnectDevice(tagDEVICEIDENTITY& identity, int slot) {
  const std::wstring address(TextOf(identity));
  if (address.empty() || address == kInvalidSlotName || !IsSlotNumber(slot)) return 0;
  std::this_thread::sleep_for(kPauseBeforeCall);

  WifiDeviceSlot& phone = slots_[slot];
  if (phone.IsConnected() && phone.Identity == address) {
    phone.Close();
    std::this_thread::sleep_for(kPauseBeforeCall);
  }
  if (!phone.IsConnected() && phone.Connect(address, slot + 1)) return 1;
  error_ = phone.LastError;
  return 0;
}

int FCellphonePluginWifi::DisConnectDevice(tagDEVICEIDENTITY& identity) {
  WifiDeviceSlot* phone = FindSlot(identity);
  if (phone) phone->Close();
  return phone != nullptr;
}

void FCellphonePluginWifi::TickPlugin() {
  for (WifiDeviceSlot& phone : slots_) phone.Poll();
}

int FCellphonePluginWifi::IsDeviceLost(tagDEVICEIDENTITY& identity) {
  const WifiDeviceSlot* phone = FindSlot(identity);
  return !phone || !phone->IsConnected();
}

WifiDeviceSlot* FCellphonePluginWifi::FindSlot(const tagDEVICEIDENTITY& identity) {
  const auto found = std::ranges::find(slots_, TextOf(identity), &WifiDeviceSlot::Identity);
  return found == slots_.end() ? nullptr : &*found;
}

}  // namespace Corvane
