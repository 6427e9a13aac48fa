#include <windows.h>

#include <setupapi.h>
extern "C" {
#include <hidsdi.h>
}

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "platform/DeviceChange.h"
#include "platform/Hid.h"

namespace {

constexpr int kFailed = platform::HidDevice::kFailed;
constexpr DWORD kLongestInstanceId = 520;

template <auto release>
struct Releaser {
  void operator()(void* handle) const { release(handle); }
};

void closeHandle(HANDLE handle) {
  CloseHandle(handle);
}

void destroyDeviceSet(HDEVINFO set) {
  SetupDiDestroyDeviceInfoList(set);
}

using Handle = std::unique_ptr<void, Releaser<closeHandle>>;
using DeviceSet = std::unique_ptr<void, Releaser<destroyDeviceSet>>;

HANDLE validOrNull(HANDLE handle) {
  return handle == INVALID_HANDLE_VALUE ? nullptr : handle;
}

Handle makeEvent() {
  return Handle(CreateEventW(nullptr, TRUE, FALSE, nullptr));
}

Handle openPath(const wchar_t* path, DWORD access, bool shared) {
  const DWORD sharing = FILE_SHARE_READ | (shared ? FILE_SHARE_WRITE : 0);
  return Handle(validOrNull(
      CreateFileW(path, access, sharing, nullptr, OPEN_EXISTING, FILE_FLAG_OVERLAPPED, nullptr)));
}

DeviceSet presentDevices(const GUID* interfaceClass, const wchar_t* enumerator, DWORD flags) {
  return DeviceSet(validOrNull(
      SetupDiGetClassDevsW(interfaceClass, enumerator, nullptr, DIGCF_PRESENT | flags)));
}

std::wstring pathOf(HDEVINFO set, SP_DEVICE_INTERFACE_DATA& entry) {
  using Detail = SP_DEVICE_INTERFACE_DETAIL_DATA_W;
  DWORD size = 0;
  SetupDiGetDeviceInterfaceDetailW(set, &entry, nullptr, 0, &size, nullptr);
  std::vector<Detail> detail(size / sizeof(Detail) + 1);
  detail[0].cbSize = sizeof(Detail);
  if (!SetupDiGetDeviceInterfaceDetailW(set, &entry, detail.data(), size, nullptr, nullptr))
    return {};
  return detail[0].DevicePath;
}

std::uint8_t outputReportId(PHIDP_PREPARSED_DATA data, USHORT valueCount) {
  std::vector<HIDP_VALUE_CAPS> values(valueCount);
  const bool found =
      valueCount > 0 && HidP_GetSpecificValueCaps(HidP_Output, 0, 0, 0, values.data(), &valueCount,
                                                  data) == HIDP_STATUS_SUCCESS;
  return found ? values[0].ReportID : 0;
}

/// Fills in all but the path.
bool describe(HANDLE device, ZekHidInfo& info) {
  HIDD_ATTRIBUTES attributes{};
  attributes.Size = sizeof attributes;
  PHIDP_PREPARSED_DATA data = nullptr;
  if (!HidD_GetAttributes(device, &attributes) || !HidD_GetPreparsedData(device, &data))
    return false;

  HIDP_CAPS capabilities{};
  const bool described = HidP_GetCaps(data, &capabilities) == HIDP_STATUS_SUCCESS;
  info.vendor = attributes.VendorID;
  info.product = attributes.ProductID;
  info.version = attributes.VersionNumber;
  info.inputLength = capabilities.InputReportByteLength;
  info.outputLength = capabilities.OutputReportByteLength;
  info.outputReportId = outputReportId(data, capabilities.NumberOutputValueCaps);
  HidD_FreePreparsedData(data);
  return described;
}

}  // namespace

struct ZekHidHandle {
  /// Runs the overlapped operation that `start` begins. Gives the number of bytes moved, 0 when
  /// the time ran out, or `kFailed`.
  template <class Start>
  int transfer(int milliseconds, Start start) const {
    const Handle done = makeEvent();
    OVERLAPPED operation{};
    operation.hEvent = done.get();
    if (!done || WaitForSingleObject(closed.get(), 0) == WAIT_OBJECT_0) return kFailed;
    if (!start(&operation) && GetLastError() != ERROR_IO_PENDING) return kFailed;

    const HANDLE events[] = {done.get(), closed.get()};
    const DWORD woken = WaitForMultipleObjects(2, events, FALSE, milliseconds);
    // The driver keeps the reports that come between two reads, so cancelling loses none.
    if (woken != WAIT_OBJECT_0) CancelIoEx(device.get(), &operation);
    DWORD count = 0;
    if (GetOverlappedResult(device.get(), &operation, &count, TRUE)) return static_cast<int>(count);
    return woken == WAIT_TIMEOUT ? 0 : kFailed;
  }

  Handle device;
  Handle closed = makeEvent();
  /// The driver reads only into a buffer that holds the longest report.
  std::vector<std::uint8_t> input;
};

void zekhid_enumerate(ZekHidVisitor* visit, void* context) {
  const GUID* hid = &platform::kHidInterfaceClass;
  const DeviceSet set = presentDevices(hid, nullptr, DIGCF_DEVICEINTERFACE);
  if (!set) return;

  SP_DEVICE_INTERFACE_DATA entry{};
  entry.cbSize = sizeof entry;
  for (DWORD i = 0; SetupDiEnumDeviceInterfaces(set.get(), nullptr, hid, i, &entry); ++i) {
    const std::wstring path = pathOf(set.get(), entry);
    // Without access rights, an interface opens even while somebody holds it exclusively.
    const Handle device = openPath(path.c_str(), 0, true);
    ZekHidInfo info{};
    info.path = path.c_str();
    if (device && describe(device.get(), info)) visit(&info, context);
  }
}

void zekhid_enumerate_usb(ZekHidUsbVisitor* visit, void* context) {
  const DeviceSet set = presentDevices(nullptr, L"USB", DIGCF_ALLCLASSES);
  if (!set) return;

  SP_DEVINFO_DATA entry{};
  entry.cbSize = sizeof entry;
  for (DWORD i = 0; SetupDiEnumDeviceInfo(set.get(), i, &entry); ++i) {
    wchar_t id[kLongestInstanceId];
    if (SetupDiGetDeviceInstanceIdW(set.get(), &entry, id, kLongestInstanceId, nullptr)) {
      visit(id, context);
    }
  }
}

ZekHidHandle* zekhid_open(const wchar_t* path, bool shared) {
  auto handle = std::make_unique<ZekHidHandle>();
  handle->device = openPath(path, GENERIC_READ | GENERIC_WRITE, shared);
  ZekHidInfo info{};
  if (!handle->device || !handle->closed || !describe(handle->device.get(), info)) return nullptr;
  handle->input.resize(info.inputLength);
  return handle.release();
}

int zekhid_read(ZekHidHandle* handle, std::uint8_t* report, int capacity, int milliseconds) {
  std::vector<std::uint8_t>& input = handle->input;
  const int count = handle->transfer(milliseconds, [&](OVERLAPPED* operation) {
    return ReadFile(handle->device.get(), input.data(), static_cast<DWORD>(input.size()), nullptr,
                    operation);
  });
  const int length = std::min(count, capacity);
  if (length > 0) std::copy_n(input.begin(), length, report);
  return length;
}

bool zekhid_write(ZekHidHandle* handle, const std::uint8_t* report, int length, int milliseconds) {
  const int count = handle->transfer(milliseconds, [&](OVERLAPPED* operation) {
    return WriteFile(handle->device.get(), report, length, nullptr, operation);
  });
  return count > 0;
}

void zekhid_close(ZekHidHandle* handle) {
  SetEvent(handle->closed.get());
}

void zekhid_release(ZekHidHandle* handle) {
  delete handle;
}
