#include "hid/Bus.h"

#include <algorithm>

#include "platform/Hid.h"

using standin::Bus;
using standin::Port;

Bus& Bus::instance() {
  // Never destroyed: a driver's threads may still be reading while the process ends.
  static Bus* const bus = new Bus;
  return *bus;
}

namespace {

/// A copy, so that visitors run without the lock.
std::vector<std::shared_ptr<Port>> pluggedPorts() {
  const std::lock_guard lock(Bus::instance().lock);
  return Bus::instance().ports;
}

bool admits(const Port& port, bool shared) {
  const auto conflicts = [&](const ZekHidHandle* other) {
    return other->working && !(shared && other->shared);
  };
  return std::ssize(port.handles) < port.mostHandles &&
         std::ranges::none_of(port.handles, conflicts);
}

}  // namespace

void zekhid_enumerate(ZekHidVisitor* visit, void* context) {
  for (const auto& port : pluggedPorts()) {
    const standin::DeviceModel& model = port->model;
    const ZekHidInfo info = {port->path.c_str(),  model.vendor,      model.product,
                             model.version,       model.inputLength, model.outputLength,
                             model.outputReportId};
    visit(&info, context);
  }
}

void zekhid_enumerate_usb(ZekHidUsbVisitor* visit, void* context) {
  for (const auto& port : pluggedPorts()) visit(port->usbInstanceId.c_str(), context);
}

ZekHidHandle* zekhid_open(const wchar_t* path, bool shared) {
  Bus& bus = Bus::instance();
  const std::lock_guard lock(bus.lock);
  const auto port = std::ranges::find(bus.ports, path, &Port::path);
  if (port == bus.ports.end() || !admits(**port, shared)) return nullptr;

  auto* handle = new ZekHidHandle;
  handle->port = *port;
  handle->shared = shared;
  handle->port->handles.push_back(handle);
  return handle;
}

int zekhid_read(ZekHidHandle* handle, std::uint8_t* report, int capacity, int milliseconds) {
  std::unique_lock lock(Bus::instance().lock);
  handle->idle = handle->reports.empty();
  const auto hasNews = [&] { return !handle->working || !handle->reports.empty(); };
  if (!handle->changed.wait_for(lock, std::chrono::milliseconds(milliseconds), hasNews)) return 0;
  if (!handle->working) return platform::HidDevice::kFailed;

  const int length = std::min(capacity, static_cast<int>(handle->reports.front().size()));
  std::copy_n(handle->reports.front().begin(), length, report);
  handle->reports.pop_front();
  return length;
}

bool zekhid_write(ZekHidHandle* handle, const std::uint8_t* report, int length, int) {
  const std::lock_guard lock(Bus::instance().lock);
  Port& port = *handle->port;
  if (!handle->working || port.writesFail || length <= 0 || length > port.model.outputLength) {
    return false;
  }
  port.written.emplace_back(report, report + length);
  return true;
}

void zekhid_close(ZekHidHandle* handle) {
  const std::lock_guard lock(Bus::instance().lock);
  handle->fail();
}

void zekhid_release(ZekHidHandle* handle) {
  const std::lock_guard lock(Bus::instance().lock);
  std::erase(handle->port->handles, handle);
  delete handle;
}
