#include <utility>

#include "inputhub/HidPlugins.h"
#include "plugins/hid/HidDeviceSlot.h"

namespace Corvane {
namespace {

constexpr HidFamily kYaoJia = {
    .device = kDeviceYaoJia,
    .pluginName = L"HidYaoJiaPlugin",
    .slotNameFormat = L"YaoJia Device - %d",
    .ids = {0x7545, 0x2890},
};

constexpr std::size_t kReportSize = 8;
constexpr ButtonBit kButtons[] = {{0, 7, 0x10}, {0, 7, 0x02}, {1, 7, 0x01}, {6, 7, 0x08},
                                  {7, 7, 0x20}, {8, 7, 0x04}, {9, 7, 0x40}, {10, 7, 0x80}};
constexpr int kWindowTicks = 60;

class YaoJiaSlot final : public HidDeviceSlot {
 public:
  explicit YaoJiaSlot(int number) : HidDeviceSlot(kYaoJia, number) {}

  /// Opens the slot afresh. A pad that was ready stays so, or its new player would lose it at once.
  bool Reopen() {
    const std::wstring path = Path();
    const bool wasReady = IsReady();
    if (!OpenSlot()) return false;
    const std::lock_guard lock(stateLock_);
    if (wasReady && Path() == path) ready_ = reportSeen_ = true;
    return true;
  }

  void Tick() {
    if (++ticks_ <= kWindowTicks) return;
    ticks_ = 0;
    // A report within the window that ends keeps the pad ready; clearing it first would drop a
    // steadily reporting pad until its next report.
    const std::lock_guard lock(stateLock_);
    ready_ = std::exchange(reportSeen_, false);
  }

 private:
  void ParseReport(ReportBytes report) override {
    if (report.size() < kReportSize) return;
    DEVICEINPUT sample = MakeHidSample();
    ReadButtons(kButtons, report, sample);
    sample.AccelX = AccelerationOfByte(report[2]);
    sample.AccelY = -AccelerationOfByte(report[1]);
    sample.AccelZ = AccelerationOfByte(report[3]);
    samples_.Add(sample);
    ready_ = reportSeen_ = true;
  }

  void OnClosed() override { reportSeen_ = false; }

  bool reportSeen_ = false;
  int ticks_ = 0;
};

}  // namespace

FHidYaoJiaWin32Plugin::FHidYaoJiaWin32Plugin()
    : FHidPlugin(kYaoJia, [](int number) { return std::make_unique<YaoJiaSlot>(number); }) {
  OpenDevices();
}

int FHidYaoJiaWin32Plugin::ConnectDevice(tagDEVICEIDENTITY& identity, int) {
  // A name that no slot has, or a pad that does not open again, is refused, not reported as made.
  auto* slot = static_cast<YaoJiaSlot*>(FindSlotExactly(TextOf(identity)));
  return slot && slot->Reopen();
}

void FHidYaoJiaWin32Plugin::TickPlugin() {
  for (const auto& slot : slots_) static_cast<YaoJiaSlot&>(*slot).Tick();
}

int FHidYaoJiaWin32Plugin::IsDeviceLost(tagDEVICEIDENTITY& identity) {
  const HidDeviceSlot* slot = FindSlotExactly(TextOf(identity));
  return !slot || !slot->IsReady();
}

int FHidYaoJiaWin32Plugin::GetVendorId() {
  return kYaoJia.ids.vendor;
}

int FHidYaoJiaWin32Plugin::GetProductId() {
  return kYaoJia.ids.product;
}

const wchar_t* FHidYaoJiaWin32Plugin::GetSlotName(int slot) {
  return NameOfSlot(slot);
}

}  // namespace Corvane
