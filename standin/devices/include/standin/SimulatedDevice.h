#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/DeviceChange.h"
#include "platform/HidExports.h"

namespace standin {

struct Port;

/// A report in its Windows form: byte 0 is the report id.
using Report = std::vector<std::uint8_t>;

/// What a simulated device says about itself. The lengths include the report id.
struct DeviceModel {
  std::uint16_t vendor = 0;
  std::uint16_t product = 0;
  std::uint16_t version = 0;
  std::uint16_t inputLength = 0;
  std::uint16_t outputLength = 0;
  std::uint8_t outputReportId = 0;
  /// Shows in the path as "&mi_00".
  std::optional<unsigned> interfaceNumber = std::nullopt;
};

/// A USB HID interface that zekhid and hidapi find in this process, plugged in from construction to
/// destruction. It deals in raw bytes and knows no protocol. Any thread may use it.
class ZEKHID_API SimulatedDevice {
 public:
  explicit SimulatedDevice(const DeviceModel& model);
  SimulatedDevice(const SimulatedDevice&) = delete;
  SimulatedDevice& operator=(const SimulatedDevice&) = delete;
  ~SimulatedDevice();

  /// The handles that are open fail from now on, also once the device is plugged in again.
  void unplug();
  void plug();

  const std::wstring& path() const;

  /// What a window's device-change messages about this device point to.
  platform::DeviceBroadcast broadcast() const;

  /// Queues an input report, just as it is, for every open handle.
  void send(const Report& report);

  /// The output reports so far, oldest first. Those longer than the output length were refused.
  std::vector<Report> written() const;

  /// The same, and forgets them.
  std::vector<Report> takeWritten();

  /// The handles that are not released yet, counting those that fail.
  int openHandles() const;

  /// The working handles that took every report sent and asked for another, so that their readers
  /// are done with the last one.
  int idleReaders() const;

  /// Refuses to open more handles than this at a time.
  void limitHandles(int most);

  void failWrites(bool fail);

 private:
  std::shared_ptr<Port> port_;
};

}  // namespace standin
