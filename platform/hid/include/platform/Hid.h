#pragma once

#include <chrono>
#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "platform/HidExports.h"

/// HID devices, with reports and names in their Windows form on every system: byte 0 of a report
/// is its id (0 when the device numbers none), and lengths include it.
namespace platform {

struct HidInterface {
  /// Such as `\\?\hid#vid_0079&pid_0103&mi_00#...`.
  std::wstring path;
  std::uint16_t vendor = 0;
  std::uint16_t product = 0;
  std::uint16_t version = 0;
  std::uint16_t inputLength = 0;
  std::uint16_t outputLength = 0;
  /// The id of the first output report that holds a value; 0 when there is none.
  std::uint8_t outputReportId = 0;
};

/// The HID interfaces that are present, in the system's order.
inline std::vector<HidInterface> hidInterfaces() {
  std::vector<HidInterface> found;
  zekhid_enumerate(
      [](const ZekHidInfo* info, void* list) {
        static_cast<decltype(found)*>(list)->push_back({info->path, info->vendor, info->product,
                                                        info->version, info->inputLength,
                                                        info->outputLength, info->outputReportId});
      },
      &found);
  return found;
}

/// The instance ids of the USB devices that are present, such as `USB\VID_0613&PID_1033\...`.
inline std::vector<std::wstring> usbInstanceIds() {
  std::vector<std::wstring> found;
  zekhid_enumerate_usb(
      [](const wchar_t* id, void* list) { static_cast<decltype(found)*>(list)->push_back(id); },
      &found);
  return found;
}

/// An exclusive handle opens only on an interface that nobody holds, and keeps all others out.
enum class HidSharing { Exclusive, Shared };

/// A handle for reading and writing one interface, which gets its own copy of each input report.
/// One thread may read while others write or close.
class HidDevice {
 public:
  static constexpr int kFailed = -1;

  HidDevice() = default;
  HidDevice(const std::wstring& path, HidSharing sharing)
      : handle_(zekhid_open(path.c_str(), sharing == HidSharing::Shared)) {}

  /// Whether it opened.
  explicit operator bool() const { return handle_ != nullptr; }

  /// Waits for the next report and gives its length, cut to the buffer's; 0 when none came in time.
  /// A handle that is closed, or whose device is gone, gives `kFailed` at once.
  int read(std::span<std::uint8_t> report, std::chrono::milliseconds limit) const {
    if (!handle_) return kFailed;
    return zekhid_read(handle_.get(), report.data(), static_cast<int>(report.size()),
                       static_cast<int>(limit.count()));
  }

  bool write(std::span<const std::uint8_t> report, std::chrono::milliseconds limit) const {
    return handle_ && zekhid_write(handle_.get(), report.data(), static_cast<int>(report.size()),
                                   static_cast<int>(limit.count()));
  }

  /// Wakes a pending read, and makes all later calls fail. The interface stays held until this
  /// object goes.
  void close() const {
    if (handle_) zekhid_close(handle_.get());
  }

 private:
  struct Release {
    void operator()(ZekHidHandle* handle) const { zekhid_release(handle); }
  };

  std::unique_ptr<ZekHidHandle, Release> handle_;
};

}  // namespace platform
