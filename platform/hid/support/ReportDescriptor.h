#pragma once

#include <cstdint>
#include <span>

namespace platform {

/// What a report descriptor says about a device's reports. Lengths are those of the longest report
/// with its id byte, and 0 when the device has no such report.
struct ReportLayout {
  std::uint16_t inputLength = 0;
  std::uint16_t outputLength = 0;
  std::uint8_t outputReportId = 0;
  /// Whether the device itself sends the id byte.
  bool numbered = false;
};

/// Reads a HID report descriptor, as far as it is whole.
ReportLayout parseReportDescriptor(std::span<const std::uint8_t> descriptor);

}  // namespace platform
