#include "plugins/hid/ZiiSlot.h"

#include "platform/Debugger.h"
#include "platform/Priority.h"
#include "plugins/hid/DevicePath.h"

namespace Corvane {
namespace {

using namespace std::chrono_literals;

/// Byte 0 of a command, which `Encode` fills in.
constexpr std::uint8_t kPlayer = 0;

enum Command : std::uint8_t { kRumble = 17, kSetReporting = 18, kRequest = 23, kKeepAlive = 24 };
enum ReportKind : std::uint8_t { kStatus = 0x20, kReply = 0x21, kInput = 0x30, kOtherInput = 0x31 };
enum Item : std::uint8_t { kShortBlock = 0x92, kFirstHalf = 0xA1, kSecondHalf = 0x91 };
enum StatusBit : std::uint8_t {
  kMotorOn = 0x01,
  kExtended = 0x02,
  kSetMotor = 0x04,
  kPadOn = 0x08
};

constexpr std::size_t kStatusSize = 6;
constexpr std::size_t kReplyHeaderSize = 3;
constexpr std::size_t kInputSize = 9;
constexpr std::size_t kExtendedInputSize = 17;
constexpr std::uint8_t kCarriesExtension = 0x80;

constexpr int kEmptyLevel = 150;
constexpr int kLevelRange = 105;

constexpr auto kKeepAliveInterval = 1s;
constexpr auto kRequestInterval = 1s;
constexpr auto kRumbleExtra = 100ms;

constexpr ButtonBit kButtons[] = {{0, 5, 0x08}, {1, 5, 0x04}, {2, 5, 0x02},  {3, 5, 0x01},
                                  {4, 4, 0x10}, {5, 5, 0x10}, {6, 4, 0x01},  {7, 4, 0x02},
                                  {8, 4, 0x08}, {9, 4, 0x04}, {10, 5, 0x80}, {14, 4, 0x20},
                                  {15, 4, 0x40}};
constexpr ButtonBit kExtendedButtons[] = {{11, 16, 0x02}, {12, 16, 0x01}};

std::uint8_t NextPlayer() {
  static std::atomic<unsigned> opened = 0;
  return opened++ % 2 == 0 ? 1 : 2;
}

void TellDebugger(bool connected) {
  constexpr const wchar_t* kRule = L"=============================";
  for (const wchar_t* line : {kRule, connected ? L"Connected" : L"not Connected", kRule}) {
    platform::writeToDebugger(line);
  }
}

template <std::size_t kSize>
void StoreBlock(ReportBytes data, std::optional<std::array<std::uint8_t, kSize>>& block) {
  std::ranges::copy(data.first(kSize), block.emplace().begin());
}

void ReadExtension(ReportBytes report, DEVICEINPUT& sample) {
  const auto stick = [&](int byte) { return static_cast<float>(report[byte] - 128) / 128; };
  sample.SampleLevel = 2;
  sample.ExtendedValid = sample.Axis3Valid = sample.Axis2Valid = sample.ExtendedFlag = 1;
  sample.Axis2X = stick(11);
  sample.Axis2Y = stick(12);
  sample.Axis3X = AccelerationOfByte(report[13]);
  sample.Axis3Y = AccelerationOfByte(report[14]);
  sample.Axis3Z = AccelerationOfByte(report[15]);
  ReadButtons(kExtendedButtons, report, sample);
}

}  // namespace

void ZiiSlot::Open(bool playerFromPath) {
  if (!key_) return;
  const bool wasOpen = IsOpen();
  if (!wasOpen) {
    TellDebugger(TakeInterface());
    if (!IsOpen()) return;
    player_ = NextPlayer();
  }
  // Before the reader starts, so that its first command already has the right number.
  if (const int player = PlayerOfInterface(Path()); playerFromPath && player > 0) {
    player_ = static_cast<std::uint8_t>(player);
  }
  if (!wasOpen) StartReader();
}

void ZiiSlot::ScrambleZiiReport(std::span<std::uint8_t> report) const {
  if (!key_) return;
  for (std::size_t i = 1; i < report.size() && i <= key_->size(); ++i) report[i] ^= (*key_)[i - 1];
}

void ZiiSlot::Encode(std::span<std::uint8_t> report) const {
  ScrambleZiiReport(report);
  report[0] = player_;
}

void ZiiSlot::SendStartCommands() {
  WriteSlotReport({kPlayer, kSetReporting, 1, kInput});
}

void ZiiSlot::SendClosingCommands() {
  Rumble(false);
  WriteSlotReport({kPlayer, kSetReporting, 0, kInput});
}

void ZiiSlot::ParseReport(ReportBytes report) {
  std::array<std::uint8_t, kExtendedInputSize> buffer;
  const auto plain = std::span(buffer).first(std::min(report.size(), buffer.size()));
  if (plain.size() < kReplyHeaderSize) return;
  std::ranges::copy(report.first(plain.size()), plain.begin());
  ScrambleZiiReport(plain);

  switch (plain[1]) {
    case kStatus:
      return ParseStatus(plain);
    case kReply:
      // The blocks are passed on as they arrive, without unscrambling.
      return ParseReply(plain[2], report.subspan(kReplyHeaderSize));
    case kInput:
    case kOtherInput:
      return ParseInput(plain);
  }
}

void ZiiSlot::ParseStatus(ReportBytes report) {
  if (report.size() < kStatusSize) return;
  status_ = report[4];
  level_ = static_cast<std::uint8_t>(std::max(0, report[5] - kEmptyLevel) * 100 / kLevelRange);
  if (!(status_ & kPadOn)) {
    firstHalf_ = secondHalf_ = std::nullopt;
    level_ = 0;
  }
  UpdateReadiness();
}

void ZiiSlot::ParseReply(std::uint8_t item, ReportBytes data) {
  if (item == kShortBlock) {
    if (data.size() < kShortBlockSize) return;
    StoreBlock(data, shortBlock_);
  } else if (item == kFirstHalf || item == kSecondHalf) {
    if (data.size() < kLongBlockSize / 2) return;
    StoreBlock(data, item == kFirstHalf ? firstHalf_ : secondHalf_);
    UpdateReadiness();
  }
  nextRequest_ = Clock::now();
}

void ZiiSlot::UpdateReadiness() {
  longBlock_.reset();
  if (firstHalf_ && secondHalf_) {
    const auto middle = std::ranges::copy(*firstHalf_, longBlock_.emplace().begin()).out;
    std::ranges::copy(*secondHalf_, middle);
  }
  ready_ = longBlock_ && (status_ & kPadOn);
}

void ZiiSlot::ParseInput(ReportBytes report) {
  if (report.size() < kInputSize) return;
  DEVICEINPUT sample = MakeHidSample();
  ReadButtons(kButtons, report, sample);
  sample.AccelX = AccelerationOfByte(report[6]);
  sample.AccelY = -AccelerationOfByte(report[7]);
  sample.AccelZ = AccelerationOfByte(report[8]);
  samples_.Add(sample);

  // Hosts find the extension and the level in the current sample only.
  const bool extended = (status_ & kExtended) || (report[2] & kCarriesExtension);
  if (extended && report.size() >= kExtendedInputSize) ReadExtension(report, samples_.current);
  samples_.current.DeviceLevel = level_;
}

std::optional<std::uint8_t> ZiiSlot::MissingItem() const {
  const std::lock_guard lock(stateLock_);
  if (!shortBlock_ && player_ == 1) return kShortBlock;
  if (!firstHalf_) return kFirstHalf;
  if (!secondHalf_) return kSecondHalf;
  return std::nullopt;
}

void ZiiSlot::AfterWait(bool gotReport) {
  const Clock::time_point now = Clock::now();
  if (now >= nextKeepAlive_) {
    WriteSlotReport({kPlayer, kKeepAlive});
    nextKeepAlive_ = now + kKeepAliveInterval;
  }
  if (gotReport && (status_ & kPadOn) && now >= nextRequest_) {
    if (const auto item = MissingItem()) WriteSlotReport({kPlayer, kRequest, *item});
    nextRequest_ = now + kRequestInterval;
  }
}

void ZiiSlot::Rumble(bool on) {
  const int flags = (status_ & ~kMotorOn) | kSetMotor | (on ? kMotorOn : 0);
  WriteSlotReport({kPlayer, kRumble, static_cast<std::uint8_t>(flags)});
}

void ZiiSlot::RumbleFor(std::chrono::milliseconds duration) {
  if (!IsOpen()) return;
  const std::lock_guard lock(rumbleLock_);
  Rumble(true);
  rumbleEnd_ = Clock::now() + duration + kRumbleExtra;
  if (!rumbleThread_.joinable()) rumbleThread_ = std::thread(&ZiiSlot::SlotRumbleThread, this);
  rumbleChanged_.notify_one();
}

void ZiiSlot::SlotRumbleThread() {
  platform::raiseThreadPriority(platform::ThreadPriority::Highest);
  std::unique_lock lock(rumbleLock_);
  while (!rumbleThreadEnds_) {
    if (!rumbleEnd_) {
      rumbleChanged_.wait(lock);
    } else if (const Clock::time_point end = *rumbleEnd_; Clock::now() < end) {
      rumbleChanged_.wait_until(lock, end);
    } else {
      Rumble(false);
      rumbleEnd_.reset();
    }
  }
}

void ZiiSlot::OnClosed() {
  if (rumbleThread_.joinable()) {
    {
      const std::lock_guard lock(rumbleLock_);
      rumbleThreadEnds_ = true;
    }
    rumbleChanged_.notify_one();
    rumbleThread_.join();
    rumbleThreadEnds_ = false;
  }
  status_ = level_ = 0;
  firstHalf_ = secondHalf_ = std::nullopt;
  nextKeepAlive_ = nextRequest_ = {};
}

}  // namespace Corvane
