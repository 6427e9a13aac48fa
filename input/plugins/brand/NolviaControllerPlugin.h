#pragma once

#include <array>
#include <string>

#include "inputhub/InputPlugin.h"

namespace Corvane {

/// The brand's own controllers. It opens nothing: the host pushes their events in through
/// `OnReadData`, and a controller counts as connected until it has been silent for 50 ticks.
class FNolviaControllerPlugin final : public FInputPluginBase {
 public:
  FNolviaControllerPlugin() { InitPlugin(); }

  const wchar_t* GetPluginName() override { return L"NolviaPlugin"; }
  EDeviceName GetDeviceName() override { return family_; }
  void SetDeviceName(EDeviceName family) override { family_ = family; }
  int InitPlugin() override;
  int ReleasePlugin() override { return 1; }
  unsigned char GetDeviceStatus(tagDEVICEIDENTITY& identity) override;
  /// Replaces what `out` holds, and always ends it with the current sample.
  void GetDeviceInput(int slot, TArray<DEVICEINPUT>& out) override;
  void GetCurrentInput(int, DEVICEINPUT*) override {}
  void GetAllCurrentInputs(DEVICEINPUT*) override {}
  void GetCurrentInputByIdentity(tagDEVICEIDENTITY&, DEVICEINPUT*) override {}
  void FillDeviceSeqs(tagDEVICEINPUTSEQ* four) override;
  int ConnectDevice(tagDEVICEIDENTITY& identity, int slot) override;
  void TickPlugin() override;
  int SearchDevice(TArray<tagDEVICEINPUTSEQ>&) override { return 0; }
  using FInputPluginBase::OnReadData;
  void OnReadData(std::vector<NolviaCtlDevData> records) override;
  void OnReadData(float x, float y, float z) override;
  int IsDeviceLost(tagDEVICEIDENTITY& identity) override;

 private:
  struct Controller {
    void MarkHeard();
    void Accelerate(float x, float y, float z);
    void EmptyQueue();

    std::wstring name;
    bool connected = false;
    DEVICEINPUT current{};
    /// A key has changed `current`, which is queued before the next record changes it again.
    bool pending = false;
    TArray<DEVICEINPUT> queue;
    int queueAge = 0;
    int silentTicks = 0;
  };

  std::array<Controller, kDeviceSlots> controllers_;
  EDeviceName family_ = kDeviceNolvia;
};

}  // namespace Corvane
