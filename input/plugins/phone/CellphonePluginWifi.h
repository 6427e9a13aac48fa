#pragma once

#include <array>

#include "inputhub/InputPlugin.h"
#include "plugins/phone/WifiDeviceSlot.h"

namespace Corvane {

/// Phones that run the controller app, named by their addresses and read on every tick.
class FCellphonePluginWifi final : public FInputPluginBase {
 public:
  FCellphonePluginWifi() { InitPlugin(); }

  const wchar_t* GetPluginName() override { return L"WifiPlugin"; }
  EDeviceName GetDeviceName() override { return family_; }
  void SetDeviceName(EDeviceName family) override { family_ = family; }
  int InitPlugin() override;
  int ReleasePlugin() override;
  unsigned char GetDeviceStatus(tagDEVICEIDENTITY& identity) override;
  void GetDeviceInput(int slot, TArray<DEVICEINPUT>& out) override;
  void GetCurrentInput(int slot, DEVICEINPUT* out) override;
  void GetAllCurrentInputs(DEVICEINPUT* four) override;
  void GetCurrentInputByIdentity(tagDEVICEIDENTITY& identity, DEVICEINPUT* out) override;
  void FillDeviceSeqs(tagDEVICEINPUTSEQ* four) override;
  int ConnectDevice(tagDEVICEIDENTITY& identity, int slot) override;
  int DisConnectDevice(tagDEVICEIDENTITY& identity) override;
  void TickPlugin() override;
  int IsDeviceLost(tagDEVICEIDENTITY& identity) override;
  int GetPluginError() override { return error_; }

 private:
  WifiDeviceSlot* FindSlot(const tagDEVICEIDENTITY& identity);

  std::array<WifiDeviceSlot, kDeviceSlots> slots_;
  EDeviceName family_ = kDevicePhone;
  int error_ = 0;
};

}  // namespace Corvane
