#include "inputhub/HidPlugins.h"
#include "platform/Format.h"
#include "plugins/hid/HidDeviceSlot.h"

namespace Corvane {
namespace {

using Block = HidDeviceSlot::Block;

/// Only this much of an interface's name is searched for the ids.
constexpr std::size_t kSearchedNameLength = 99;

bool MentionsIds(const wchar_t* interfaceName, HidFamily::Ids ids) {
  std::wstring name(TextOf(interfaceName).substr(0, kSearchedNameLength));
  std::ranges::transform(name, name.begin(), ToLower);
  const auto mentions = [&](int id) {
    return name.find(platform::format(L"%04x", id)) != std::wstring::npos;
  };
  return mentions(ids.vendor) && mentions(ids.product);
}

int CopyBlock(const HidDeviceSlot* slot, Block block, void* buffer, int* size) {
  if (slot) return slot->CopyBlock(block, buffer, size);
  if (size) *size = 0;
  return 0;
}

}  // namespace

FHidPlugin::FHidPlugin(const HidFamily& family,
                       const std::function<std::unique_ptr<HidDeviceSlot>(int)>& makeSlot)
    : family_(family) {
  for (int number = 0; number < kDeviceSlots; ++number) slots_[number] = makeSlot(number);
}

FHidPlugin::~FHidPlugin() {
  FHidPlugin::ReleasePlugin();
}

HidDeviceSlot* FHidPlugin::SlotAt(int slot) const {
  return IsSlotNumber(slot) ? slots_[slot].get() : nullptr;
}

HidDeviceSlot* FHidPlugin::FindSlot(std::wstring_view name) const {
  for (const auto& slot : slots_) {
    if (EqualsNoCase(slot->Name(), name)) return slot.get();
  }
  return nullptr;
}

HidDeviceSlot* FHidPlugin::FindSlotExactly(std::wstring_view name) const {
  HidDeviceSlot* slot = FindSlot(name);
  return slot && slot->Name() == name ? slot : nullptr;
}

const wchar_t* FHidPlugin::NameOfSlot(int slot) const {
  return IsSlotNumber(slot) ? slots_[slot]->Name().c_str() : kInvalidSlotName;
}

const wchar_t* FHidPlugin::GetPluginName() {
  return family_.pluginName;
}

EDeviceName FHidPlugin::GetDeviceName() {
  return family_.device;
}

int FHidPlugin::InitPlugin() {
  OpenDevices();
  return 1;
}

int FHidPlugin::OpenDevices() {
  for (const auto& slot : slots_) {
    if (!slot->IsOpen()) slot->OpenSlot();
  }
  return 0;
}

int FHidPlugin::ReleasePlugin() {
  for (const auto& slot : slots_) slot->CloseSlot();
  return 1;
}

int FHidPlugin::OnDeviceChangeMessage(unsigned int message, platform::MessageParam param) {
  const bool arrival = message == platform::kDeviceArrival;
  if (!arrival && message != platform::kDeviceRemoveComplete) return 1;
  if (!MentionsIds(platform::DeviceBroadcast::interfaceName(param), family_.ids)) return 1;
  // One removal closes every slot; the next arrival reopens what is still there.
  arrival ? OpenDevices() : ReleasePlugin();
  return 1;
}

int FHidPlugin::ConnectDevice(tagDEVICEIDENTITY& identity, int) {
  return FindSlotExactly(TextOf(identity)) != nullptr;
}

unsigned char FHidPlugin::GetDeviceStatus(tagDEVICEIDENTITY& identity) {
  const HidDeviceSlot* slot = FindSlot(TextOf(identity));
  if (!slot || !slot->IsOpen()) return kStatusAbsent;
  return slot->IsReady() ? kStatusConnected : kStatusNotReady;
}

int FHidPlugin::IsDeviceLost(tagDEVICEIDENTITY& identity) {
  return GetDeviceStatus(identity) != kStatusConnected;
}

int FHidPlugin::IsDeviceOpen(const wchar_t* name) {
  const HidDeviceSlot* slot = FindSlot(TextOf(name));
  return slot && slot->IsOpen();
}

void FHidPlugin::GetDeviceInput(int slot, TArray<DEVICEINPUT>& out) {
  if (IsSlotNumber(slot)) slots_[slot]->TakeSamples(out);
}

void FHidPlugin::GetCurrentInput(int slot, DEVICEINPUT* out) {
  if (out && IsSlotNumber(slot)) *out = slots_[slot]->CurrentSample();
}

void FHidPlugin::GetAllCurrentInputs(DEVICEINPUT* four) {
  if (!four) return;
  for (const auto& slot : slots_) *four++ = slot->CurrentSample();
}

void FHidPlugin::GetCurrentInputByIdentity(tagDEVICEIDENTITY& identity, DEVICEINPUT* out) {
  const HidDeviceSlot* slot = FindSlot(TextOf(identity));
  if (out) *out = slot ? slot->CurrentSample() : DEVICEINPUT{};
}

void FHidPlugin::FillDeviceSeqs(tagDEVICEINPUTSEQ* four) {
  if (!four) return;
  for (const auto& slot : slots_) {
    DescribeSlot(*four++, slot->IsOpen() ? slot->Name().c_str() : kInvalidSlotName,
                 slot->IsReady());
  }
}

int FHidPlugin::EnumDevices(tagDEVICEINPUTSEQ* out, int max) {
  if (!out || max == 0 || !family_.answersQueries) return GetOpenDeviceCount();
  int count = 0;
  for (const auto& slot : slots_) {
    if (slot->IsOpen() && count < max) DescribeSlot(out[count++], slot->Name(), slot->IsReady());
  }
  return count;
}

int FHidPlugin::GetReadyDeviceCount() {
  if (!family_.answersQueries) return 0;
  return static_cast<int>(std::ranges::count_if(slots_, &HidDeviceSlot::IsReady));
}

int FHidPlugin::GetOpenDeviceCount() {
  if (!family_.answersQueries) return 0;
  return static_cast<int>(std::ranges::count_if(slots_, &HidDeviceSlot::IsOpen));
}

int FHidPlugin::GetDeviceData16(unsigned char slot, void* buffer, int* size) {
  return family_.answersQueries ? CopyBlock(SlotAt(slot), Block::Long, buffer, size) : 0;
}

int FHidPlugin::GetDeviceData16ByName(const wchar_t* name, void* buffer, int* size) {
  return family_.answersQueries ? CopyBlock(FindSlot(TextOf(name)), Block::Long, buffer, size) : 0;
}

int FHidPlugin::GetDeviceData6(unsigned char slot, void* buffer, int* size) {
  // The two pads of a receiver share this block, and the first of them fetches it.
  const int firstOfPair = slot - slot % 2;
  return family_.answersQueries ? CopyBlock(SlotAt(firstOfPair), Block::Short, buffer, size) : 0;
}

int FHidPlugin::GetDeviceData6ByName(const wchar_t* name, void* buffer, int* size) {
  const HidDeviceSlot* slot = FindSlot(TextOf(name));
  return GetDeviceData6(slot == SlotAt(0) || slot == SlotAt(1) ? 0 : 2, buffer, size);
}

void FHidPlugin::SetDeviceName(EDeviceName) {}

}  // namespace Corvane
