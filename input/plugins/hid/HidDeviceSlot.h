#pragma once

#include <array>
#include <condition_variable>
#include <mutex>
#include <optional>
#include <thread>

#include "platform/Hid.h"
#include "plugins/Records.h"

namespace Corvane {

using ReportBytes = std::span<const std::uint8_t>;
using HidCommand = std::initializer_list<std::uint8_t>;

/// What sets one family of HID devices apart, besides its reports and commands.
struct HidFamily {
  struct Ids {
    std::uint16_t vendor;
    std::uint16_t product;
  };

  bool Accepts(const platform::HidInterface& candidate) const;

  EDeviceName device;
  const wchar_t* pluginName;
  /// Takes the slot's number, counted from 1.
  const wchar_t* slotNameFormat;
  Ids ids;
  std::optional<Ids> otherIds = std::nullopt;
  platform::HidSharing sharing = platform::HidSharing::Exclusive;
  bool needsInput = true;
  bool needsOutput = false;
  /// Whether the plug-in lists and counts its devices, and has data blocks.
  bool answersQueries = false;
};

/// One of a HID plug-in's four places for a device, with the thread that reads it. A family derives
/// from it. The public members are for the game thread, which closes a slot before destroying it.
class HidDeviceSlot {
 public:
  enum class Block { Long, Short };
  static constexpr int kLongBlockSize = 16;
  static constexpr int kShortBlockSize = 6;

  HidDeviceSlot(const HidFamily& family, int number);
  virtual ~HidDeviceSlot() = default;

  /// Closes the slot, then opens the first interface of the family that admits it.
  bool OpenSlot();
  void CloseSlot();

  const std::wstring& Name() const { return name_; }
  /// Empty while the slot is closed.
  const std::wstring& Path() const { return interface_.path; }
  bool IsOpen() const { return static_cast<bool>(device_); }
  bool IsReady() const;

  DEVICEINPUT CurrentSample() const;
  void TakeSamples(TArray<DEVICEINPUT>& out);
  /// As `IInputPlugin::GetDeviceData16`.
  int CopyBlock(Block block, void* buffer, int* size) const;

  /// Fills a command up with zeros and writes it, unless it is longer than the output report.
  /// Any thread may call it.
  void WriteSlotReport(HidCommand command);

 protected:
  /// The two halves of opening a closed slot.
  bool TakeInterface();
  void StartReader();

  /// A sample at rest from this family.
  DEVICEINPUT MakeHidSample() const;

  // The reader calls these; only `ParseReport` runs with `stateLock_` held.
  virtual void SendStartCommands() {}
  virtual void BeforeReport() {}
  /// A report shorter than the family's layout is dropped, never read past its end.
  virtual void ParseReport(ReportBytes report) = 0;
  /// Follows each report, and each half second without one.
  virtual void AfterWait(bool /*gotReport*/) {}

  /// Has the last word on an output report.
  virtual void Encode(std::span<std::uint8_t> /*report*/) const {}
  virtual void SendClosingCommands() {}
  /// Called when the reader has ended, before the handle goes.
  virtual void OnClosed() {}

  mutable std::mutex stateLock_;
  bool ready_ = false;
  SampleQueue samples_;
  std::optional<std::array<std::uint8_t, kLongBlockSize>> longBlock_;
  std::optional<std::array<std::uint8_t, kShortBlockSize>> shortBlock_;

 private:
  void SlotReadLoop();
  /// Whether the slot is closing, or begins to within the time.
  bool AwaitClosing(std::chrono::milliseconds limit);

  const HidFamily& family_;
  const std::wstring name_;
  // These two change only while no other thread runs.
  platform::HidInterface interface_;
  platform::HidDevice device_;

  std::recursive_mutex writeLock_;
  std::thread reader_;
  bool closing_ = false;
  std::condition_variable closingChanged_;
};

}  // namespace Corvane
