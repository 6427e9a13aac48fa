#pragma once

#include <cstdint>

#include "platform/Export.h"

#ifdef ZEKHID_BUILD
#define ZEKHID_API PLATFORM_EXPORT
#else
#define ZEKHID_API PLATFORM_IMPORT
#endif

/// The plain functions of zekhid, the library through which all HID devices are reached.
/// "platform/Hid.h" wraps and explains them.
extern "C" {

struct ZekHidHandle;

/// One HID interface. Byte 0 of a report is its id, and the lengths include it.
struct ZekHidInfo {
  const wchar_t* path;
  std::uint16_t vendor;
  std::uint16_t product;
  std::uint16_t version;
  std::uint16_t inputLength;
  std::uint16_t outputLength;
  std::uint8_t outputReportId;
};

/// What a visitor is given lasts for that call only.
using ZekHidVisitor = void(const ZekHidInfo* info, void* context);
using ZekHidUsbVisitor = void(const wchar_t* instanceId, void* context);

ZEKHID_API void zekhid_enumerate(ZekHidVisitor* visit, void* context);
ZEKHID_API void zekhid_enumerate_usb(ZekHidUsbVisitor* visit, void* context);

ZEKHID_API ZekHidHandle* zekhid_open(const wchar_t* path, bool shared);
ZEKHID_API int zekhid_read(ZekHidHandle* handle, std::uint8_t* report, int capacity,
                           int milliseconds);
ZEKHID_API bool zekhid_write(ZekHidHandle* handle, const std::uint8_t* report, int length,
                             int milliseconds);
ZEKHID_API void zekhid_close(ZekHidHandle* handle);
ZEKHID_API void zekhid_release(ZekHidHandle* handle);
}
