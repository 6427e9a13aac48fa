#include "plugins/hid/HidDeviceSlot.h"

#include <cstring>

#include "platform/Format.h"
#include "platform/Priority.h"

namespace Corvane {
namespace {

using namespace std::chrono_literals;

constexpr auto kReadStep = 500ms;
constexpr auto kWriteLimit = 50ms;

template <std::size_t kSize>
int Copy(const std::optional<std::array<std::uint8_t, kSize>>& block, void* buffer, int* size) {
  if (block && buffer && size) {
    *size = std::clamp<int>(*size, 0, kSize);
    std::memcpy(buffer, block->data(), *size);
  }
  return kSize;
}

}  // namespace

bool HidFamily::Accepts(const platform::HidInterface& candidate) const {
  const auto has = [&](Ids wanted) {
    return candidate.vendor == wanted.vendor && candidate.product == wanted.product;
  };
  return (has(ids) || (otherIds && has(*otherIds))) && (candidate.inputLength > 0 || !needsInput) &&
         (candidate.outputLength > 0 || !needsOutput);
}

HidDeviceSlot::HidDeviceSlot(const HidFamily& family, int number)
    : family_(family), name_(platform::format(family.slotNameFormat, number + 1)) {}

bool HidDeviceSlot::OpenSlot() {
  CloseSlot();
  if (TakeInterface()) StartReader();
  return IsOpen();
}

bool HidDeviceSlot::TakeInterface() {
  for (const platform::HidInterface& candidate : platform::hidInterfaces()) {
    if (!family_.Accepts(candidate)) continue;
    device_ = platform::HidDevice(candidate.path, family_.sharing);
    if (!device_) continue;
    interface_ = candidate;
    return true;
  }
  return false;
}

void HidDeviceSlot::StartReader() {
  closing_ = false;
  reader_ = std::thread(&HidDeviceSlot::SlotReadLoop, this);
}

void HidDeviceSlot::CloseSlot() {
  if (!IsOpen()) return;
  {
    // The closing commands are the last that the device gets.
    const std::lock_guard writing(writeLock_);
    SendClosingCommands();
    device_.close();
  }
  {
    const std::lock_guard lock(stateLock_);
    closing_ = true;
  }
  closingChanged_.notify_one();
  reader_.join();
  OnClosed();

  device_ = {};
  interface_ = {};
  ready_ = false;
  samples_.current = {};
  longBlock_.reset();
  shortBlock_.reset();
}

void HidDeviceSlot::SlotReadLoop() {
  platform::raiseThreadPriority(platform::ThreadPriority::Highest);
  SendStartCommands();
  std::vector<std::uint8_t> buffer(interface_.inputLength);
  while (true) {
    const int length = device_.read(buffer, kReadStep);
    // A device that is gone fails at once, and its slot stays open until it is told.
    if (length == platform::HidDevice::kFailed && AwaitClosing(kReadStep)) return;
    if (length > 0) {
      BeforeReport();
      const std::lock_guard lock(stateLock_);
      ParseReport(ReportBytes(buffer).first(length));
    }
    AfterWait(length > 0);
  }
}

bool HidDeviceSlot::AwaitClosing(std::chrono::milliseconds limit) {
  std::unique_lock lock(stateLock_);
  return closingChanged_.wait_for(lock, limit, [this] { return closing_; });
}

void HidDeviceSlot::WriteSlotReport(HidCommand command) {
  if (command.size() > interface_.outputLength) return;
  std::vector<std::uint8_t> report(command);
  report.resize(interface_.outputLength);
  Encode(report);
  const std::lock_guard writing(writeLock_);
  device_.write(report, kWriteLimit);
}

DEVICEINPUT HidDeviceSlot::MakeHidSample() const {
  DEVICEINPUT sample = MakeSample(family_.device);
  sample.SampleLevel = 1;
  sample.FromHid = 1;
  return sample;
}

bool HidDeviceSlot::IsReady() const {
  const std::lock_guard lock(stateLock_);
  return ready_;
}

DEVICEINPUT HidDeviceSlot::CurrentSample() const {
  const std::lock_guard lock(stateLock_);
  return samples_.current;
}

void HidDeviceSlot::TakeSamples(TArray<DEVICEINPUT>& out) {
  const std::lock_guard lock(stateLock_);
  samples_.MoveTo(out);
}

int HidDeviceSlot::CopyBlock(Block block, void* buffer, int* size) const {
  const std::lock_guard lock(stateLock_);
  return block == Block::Long ? Copy(longBlock_, buffer, size) : Copy(shortBlock_, buffer, size);
}

}  // namespace Corvane
