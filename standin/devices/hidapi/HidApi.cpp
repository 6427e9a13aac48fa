// The functions of hidapi that the motion driver calls, served by the simulated devices.

#include <algorithm>
#include <chrono>
#include <cstddef>

#include "platform/Hid.h"

namespace {

using namespace std::chrono_literals;

struct Device {
  platform::HidDevice handle;
  bool blocking = true;
  const wchar_t* error = L"Success";

  int fail(const wchar_t* text) {
    error = text;
    return -1;
  }
};

}  // namespace

extern "C" {

PLATFORM_EXPORT int hid_init() {
  return 0;
}

PLATFORM_EXPORT int hid_exit() {
  return 0;
}

PLATFORM_EXPORT Device* hid_open(unsigned short vendor, unsigned short product, const wchar_t*) {
  for (const platform::HidInterface& found : platform::hidInterfaces()) {
    if (found.vendor != vendor || found.product != product) continue;
    platform::HidDevice handle(found.path, platform::HidSharing::Shared);
    return handle ? new Device{std::move(handle)} : nullptr;
  }
  return nullptr;
}

PLATFORM_EXPORT void hid_close(Device* device) {
  delete device;
}

PLATFORM_EXPORT int hid_set_nonblocking(Device* device, int nonblocking) {
  device->blocking = !nonblocking;
  return 0;
}

PLATFORM_EXPORT int hid_read(Device* device, unsigned char* data, std::size_t capacity) {
  std::vector<std::uint8_t> report(capacity + 1);
  int length = device->handle.read(report, 0ms);
  while (length == 0 && device->blocking) length = device->handle.read(report, 1s);
  if (length < 0) return device->fail(L"The device is not connected");

  // hidapi leaves out a report id of 0.
  const int start = length > 0 && report[0] == 0 ? 1 : 0;
  length = std::min(length - start, static_cast<int>(capacity));
  std::copy_n(report.begin() + start, length, data);
  return length;
}

PLATFORM_EXPORT int hid_write(Device* device, const unsigned char* data, std::size_t length) {
  if (!device->handle.write({data, length}, 1s)) return device->fail(L"The write was refused");
  return static_cast<int>(length);
}

PLATFORM_EXPORT const wchar_t* hid_error(Device* device) {
  return device ? device->error : L"No such device";
}
}
