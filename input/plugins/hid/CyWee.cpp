#include "inputhub/HidPlugins.h"
#include "platform/Bytes.h"
#include "plugins/hid/DevicePath.h"
#include "plugins/hid/HidDeviceSlot.h"

namespace Corvane {
namespace {

constexpr HidFamily kCyWee = {
    .device = kDeviceCyWee,
    .pluginName = L"HidCyWeePlugin",
    .slotNameFormat = L"CyWee Device - %d",
    .ids = {0xFFFF, 0x0006},
    .needsOutput = true,
    .answersQueries = true,
};

constexpr std::size_t kReportSize = 49;
constexpr std::uint8_t kSignature[] = {'C', 'W', 0x01, 'A'};
constexpr ButtonBit kButtons[] = {{0, 47, 0x04}, {0, 48, 0x80}, {1, 47, 0x01},
                                  {1, 48, 0x01}, {6, 48, 0x20}, {7, 48, 0x40},
                                  {8, 48, 0x08}, {9, 48, 0x10}, {10, 47, 0x02}};

constexpr int kStartMode = 3;
constexpr int kClosingMode = 1;

void SendMode(HidDeviceSlot& slot, int mode) {
  if (mode == 2 || mode == 3) slot.WriteSlotReport({4, 1, 0, 0});
  if (mode == 2) slot.WriteSlotReport({3, 0, 0, 0});
  if (mode == 1 || mode == 3) slot.WriteSlotReport({3, 1, 0, 0});
}

class CyWeeSlot final : public HidDeviceSlot {
 public:
  explicit CyWeeSlot(int number) : HidDeviceSlot(kCyWee, number) {}

 private:
  void SendStartCommands() override { SendMode(*this, kStartMode); }
  void SendClosingCommands() override { SendMode(*this, kClosingMode); }

  void ParseReport(ReportBytes report) override {
    if (report.size() < kReportSize) return;
    if (!std::ranges::equal(report.first(std::size(kSignature)), kSignature)) return;
    const auto axis = [&](int byte, int rest) {
      return static_cast<float>(platform::loadBig<std::uint16_t>(&report[byte]) - rest);
    };
    DEVICEINPUT sample = MakeHidSample();
    ReadButtons(kButtons, report, sample);
    // Unlike the other families, these are not limited to 4 g.
    sample.AccelX = axis(4, 2080) / -1000;
    sample.AccelY = axis(6, 2050) / -1000;
    sample.AccelZ = axis(8, 2050) / 1000;
    samples_.Add(sample);
    ready_ = true;
  }
};

bool IsSameDevice(const tagDEVICEINPUTSEQ& a, const tagDEVICEINPUTSEQ& b) {
  return EqualsNoCase(TextOf(a.Identity), TextOf(b.Identity));
}

/// Puts the first connected device first, and the last other one of records 2 and 3 second.
void MoveConnectedForward(tagDEVICEINPUTSEQ* four) {
  bool hasFirst = false;
  for (int i = 0; i < kDeviceSlots; ++i) {
    if (!four[i].Connected) continue;
    if (!hasFirst) {
      std::swap(four[0], four[i]);
      hasFirst = true;
    } else if (i >= 2 && !IsSameDevice(four[i], four[0])) {
      std::swap(four[1], four[i]);
    }
  }
}

}  // namespace

FHidCyWeeWin32Plugin::FHidCyWeeWin32Plugin()
    : FHidPlugin(kCyWee, [](int number) { return std::make_unique<CyWeeSlot>(number); }) {
  OpenDevices();
}

void FHidCyWeeWin32Plugin::GetDeviceInput(int slot, TArray<DEVICEINPUT>& out) {
  const bool isArranged = slot >= 0 && slot < std::ssize(previous_) && previous_[slot].Connected;
  HidDeviceSlot* source = isArranged ? FindSlot(TextOf(previous_[slot].Identity)) : SlotAt(slot);
  if (source) source->TakeSamples(out);
}

void FHidCyWeeWin32Plugin::FillDeviceSeqs(tagDEVICEINPUTSEQ* four) {
  if (!four) return;
  FHidPlugin::FillDeviceSeqs(four);
  ArrangeDeviceSeqs(four);
  std::copy_n(four, std::size(previous_), previous_);
}

void FHidCyWeeWin32Plugin::ArrangeDeviceSeqs(tagDEVICEINPUTSEQ* four) {
  tagDEVICEINPUTSEQ& first = four[0];
  tagDEVICEINPUTSEQ& second = four[1];
  const bool usesLaterRecords = four[2].Connected || four[3].Connected;
  if (usesLaterRecords) MoveConnectedForward(four);

  const bool secondIsLeftAlone = previous_[1].Connected && first.Connected && !second.Connected &&
                                 IsSameDevice(first, previous_[1]);
  const bool firstHasChanged =
      usesLaterRecords && first.Connected && second.Connected && !IsSameDevice(first, previous_[0]);
  if (secondIsLeftAlone || firstHasChanged) std::swap(first, second);
}

int FHidCyWeeWin32Plugin::DisConnectDevice(tagDEVICEIDENTITY& identity) {
  HidDeviceSlot* slot = FindSlot(TextOf(identity));
  if (slot) slot->CloseSlot();
  return slot != nullptr;
}

int FHidCyWeeWin32Plugin::PlayerFromDevicePath(const wchar_t* path) {
  return PlayerOfInterface(TextOf(path));
}

void FHidCyWeeWin32Plugin::SetDeviceMode(int, int mode) {
  for (const auto& slot : slots_) SendMode(*slot, mode);
}

int FHidCyWeeWin32Plugin::GetVendorId() {
  return kCyWee.ids.vendor;
}

int FHidCyWeeWin32Plugin::GetProductId() {
  return kCyWee.ids.product;
}

int FHidCyWeeWin32Plugin::ConnectDevice(tagDEVICEIDENTITY&, int) {
  return 1;
}

void FHidCyWeeWin32Plugin::CloseDevice(tagDEVICEIDENTITY& identity) {
  DisConnectDevice(identity);
}

const wchar_t* FHidCyWeeWin32Plugin::GetSlotName(int slot) {
  return NameOfSlot(slot);
}

}  // namespace Corvane
