#pragma once

#include <hidapi.h>

#include <atomic>
#include <cstdint>
#include <memory>
#include <mutex>
#include <span>

namespace motion {

/// The receiver, through two hidapi handles that open when they are needed. One thread may read
/// while another writes.
class HidLink {
 public:
  void InitHid();

  /// The length of the waiting report, 0 when there is none, and below 0 on failure.
  int ReadHid(std::span<std::uint8_t> report);
  void WriteHid(std::span<const std::uint8_t> bytes);

  /// For the reading thread, or once that has ended.
  void CloseHid();
  void ExitHid();

  bool IsOpen() const { return isOpen_; }

 private:
  struct Close {
    void operator()(hid_device* device) const { hid_close(device); }
  };
  using Handle = std::unique_ptr<hid_device, Close>;

  Handle Open(const char* purpose);

  /// hidapi's own calls, other than those on a handle, are not safe from two threads at once.
  std::mutex libraryLock_;
  Handle reader_;
  std::atomic<bool> isOpen_ = false;
  std::mutex writerLock_;
  Handle writer_;
};

}  // namespace motion
