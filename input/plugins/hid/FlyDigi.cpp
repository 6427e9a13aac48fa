#include "inputhub/HidPlugins.h"
#include "plugins/hid/HidDeviceSlot.h"

namespace Corvane {
namespace {

constexpr HidFamily kFlyDigi = {
    .device = kDeviceFlyDigi,
    .pluginName = L"HidFlyDigiPlugin",
    .slotNameFormat = L"FlyDigi Device - %d",
    .ids = {0x2890, 0x7545},
    .otherIds = HidFamily::Ids{0x7545, 0x2890},
    .sharing = platform::HidSharing::Shared,
};

constexpr std::size_t kReportSize = 18;
constexpr std::uint8_t kInputReportId = 4;
constexpr std::uint8_t kNoInput = 0xFF;
constexpr ButtonBit kButtons[] = {{0, 9, 0x02},  {0, 9, 0x80}, {1, 9, 0x40},
                                  {1, 10, 0x01}, {6, 9, 0x04}, {7, 9, 0x08},
                                  {8, 9, 0x20},  {9, 9, 0x10}, {10, 10, 0x02}};

float Acceleration(std::uint8_t raw) {
  return ClampAcceleration(static_cast<float>(-static_cast<std::int8_t>(raw)) / 14);
}

class FlyDigiSlot final : public HidDeviceSlot {
 public:
  explicit FlyDigiSlot(int number) : HidDeviceSlot(kFlyDigi, number) {}

 private:
  void SendStartCommands() override {
    WriteSlotReport({5, 0, 16, 1, 0, 0});
    WriteSlotReport({5, 0, 16, 1, 1, 0});
    WriteSlotReport({5, 0, 16, 1, 2, 1});
  }

  void SendClosingCommands() override {
    WriteSlotReport({5, 0, 16, 1, 0, 1});
    WriteSlotReport({5, 0, 16, 1, 1, 1});
    WriteSlotReport({5, 0, 16, 1, 2, 0});
  }

  void BeforeReport() override { WriteSlotReport({5, 1, 16, 1, 0xFF, 0, 0, 1}); }

  void ParseReport(ReportBytes report) override {
    if (report.size() < kReportSize || report[0] != kInputReportId || report[1] == kNoInput) return;
    DEVICEINPUT sample = MakeHidSample();
    ReadButtons(kButtons, report, sample);
    sample.AccelX = Acceleration(report[15]);
    sample.AccelY = Acceleration(report[13]);
    sample.AccelZ = Acceleration(report[17]);
    samples_.Add(sample);
    ready_ = true;
  }

  void AfterWait(bool gotReport) override {
    const std::lock_guard lock(stateLock_);
    if (!gotReport) ready_ = false;
  }
};

}  // namespace

FHidFlyDigiWin32Plugin::FHidFlyDigiWin32Plugin()
    : FHidPlugin(kFlyDigi, [](int number) { return std::make_unique<FlyDigiSlot>(number); }) {
  OpenDevices();
}

int FHidFlyDigiWin32Plugin::GetVendorId() {
  return kFlyDigi.ids.vendor;
}

int FHidFlyDigiWin32Plugin::GetProductId() {
  return kFlyDigi.ids.product;
}

const wchar_t* FHidFlyDigiWin32Plugin::GetSlotName(int slot) {
  return NameOfSlot(slot);
}

}  // namespace Corvane
