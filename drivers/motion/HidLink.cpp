#include "HidLink.h"

#include <cstdio>
#include <string>
#include <vector>

#include "platform/Text.h"

namespace motion {
namespace {

constexpr struct {
  unsigned short vendor, product;
  const char* name;
} kReceivers[] = {{0x0610, 0x1000, "mp2"}, {0x0613, 0x1033, "mp3 tap"}};

std::string Printable(const wchar_t* error) {
  return error ? platform::toUtf8(error) : "(null)";
}

}  // namespace

// Every start initialises hidapi again: the stop before it ended the library with hid_exit.
void HidLink::InitHid() {
  const std::lock_guard guard(libraryLock_);
  std::printf(hid_init() == 0 ? "Hid Init Success \n" : "hid_init error\n");
}

HidLink::Handle HidLink::Open(const char* purpose) {
  const std::lock_guard guard(libraryLock_);
  for (const auto& [vendor, product, name] : kReceivers) {
    if (Handle handle{hid_open(vendor, product, nullptr)}) {
      std::printf("hid_open %s %s success\n", purpose, name);
      return handle;
    }
  }
  std::printf("hid_open %s error\n", purpose);
  return nullptr;
}

int HidLink::ReadHid(std::span<std::uint8_t> report) {
  if (!reader_) {
    reader_ = Open("read");
    if (!reader_) return -1;
    std::printf("hid_open set nonblocking error=%d \n", hid_set_nonblocking(reader_.get(), 1));
    isOpen_ = true;
  }
  const int length = hid_read(reader_.get(), report.data(), report.size());
  if (length >= 0) return length;

  const wchar_t* error = hid_error(reader_.get());
  std::printf("Unable to hid_read %s\n", Printable(error).c_str());
  if (error) CloseHid();
  return length;
}

void HidLink::WriteHid(std::span<const std::uint8_t> bytes) {
  const std::lock_guard guard(writerLock_);
  if (!writer_) writer_ = Open("write");
  if (!writer_) return;

  // Behind the report id 0.
  std::vector<std::uint8_t> report(1 + bytes.size());
  std::copy(bytes.begin(), bytes.end(), report.begin() + 1);
  if (hid_write(writer_.get(), report.data(), report.size()) >= 0) return;
  std::printf("\nHid Write error = %s\n", Printable(hid_error(writer_.get())).c_str());
  writer_.reset();
}

void HidLink::CloseHid() {
  isOpen_ = false;
  reader_.reset();
  const std::lock_guard guard(writerLock_);
  writer_.reset();
}

void HidLink::ExitHid() {
  hid_exit();
  std::printf("ExitHid ..\n");
}

}  // namespace motion
