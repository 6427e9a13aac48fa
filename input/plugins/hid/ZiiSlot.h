#pragma once

#include <atomic>
#include <chrono>

#include "plugins/hid/HidDeviceSlot.h"

namespace Corvane {

inline constexpr HidFamily kZii = {
    .device = kDeviceZii,
    .pluginName = L"HidZiiPluginEx2",
    .slotNameFormat = L"Zii Device - %d",
    .ids = {0x0079, 0x0103},
    .otherIds = HidFamily::Ids{0x0E8F, 0x3099},
    .needsInput = false,
    .answersQueries = true,
};

/// What the pads scramble their reports with.
using ZiiKey = std::array<std::uint8_t, 27>;

/// One Zii pad. It is ready once it says that it is on and has sent its long data block.
class ZiiSlot final : public HidDeviceSlot {
 public:
  /// Without a key the slot never opens.
  ZiiSlot(int number, const std::optional<ZiiKey>& key) : HidDeviceSlot(kZii, number), key_(key) {}

  /// Opens the slot if it is closed. Pads are players 1 and 2 in turn, unless `playerFromPath` is
  /// set and the path tells.
  void Open(bool playerFromPath);

  void Rumble(bool on);
  void RumbleFor(std::chrono::milliseconds duration);

 private:
  using Clock = std::chrono::steady_clock;
  using Half = std::optional<std::array<std::uint8_t, kLongBlockSize / 2>>;

  void SendStartCommands() override;
  void ParseReport(ReportBytes report) override;
  void AfterWait(bool gotReport) override;
  void Encode(std::span<std::uint8_t> report) const override;
  void SendClosingCommands() override;
  void OnClosed() override;

  void ScrambleZiiReport(std::span<std::uint8_t> report) const;
  void ParseStatus(ReportBytes report);
  void ParseReply(std::uint8_t item, ReportBytes data);
  void ParseInput(ReportBytes report);
  void UpdateReadiness();
  std::optional<std::uint8_t> MissingItem() const;
  void SlotRumbleThread();

  const std::optional<ZiiKey> key_;
  std::atomic<std::uint8_t> player_ = 1;
  std::atomic<std::uint8_t> status_ = 0;

  // The reader's own.
  std::uint8_t level_ = 0;
  Half firstHalf_;
  Half secondHalf_;
  Clock::time_point nextKeepAlive_;
  Clock::time_point nextRequest_;

  std::mutex rumbleLock_;
  std::condition_variable rumbleChanged_;
  std::optional<Clock::time_point> rumbleEnd_;
  bool rumbleThreadEnds_ = false;
  std::thread rumbleThread_;
};

}  // namespace Corvane
