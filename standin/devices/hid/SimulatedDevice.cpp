#include "standin/SimulatedDevice.h"

#include <algorithm>
#include <atomic>
#include <utility>

#include "hid/Bus.h"
#include "support/HidNames.h"

namespace standin {
namespace {

/// Like a real driver, a handle that nobody reads keeps only the latest reports.
constexpr std::size_t kMostQueuedReports = 512;

std::unique_lock<std::mutex> lockBus() {
  return std::unique_lock(Bus::instance().lock);
}

}  // namespace

SimulatedDevice::SimulatedDevice(const DeviceModel& model) : port_(std::make_shared<Port>()) {
  static std::atomic<int> made = 0;
  const std::string instance = "simulated&" + std::to_string(++made);
  port_->model = model;
  port_->path = platform::makeHidPath(model.vendor, model.product, model.interfaceNumber, instance);
  port_->usbInstanceId = platform::makeUsbInstanceId(model.vendor, model.product, instance);
  plug();
}

SimulatedDevice::~SimulatedDevice() {
  unplug();
}

void SimulatedDevice::unplug() {
  const auto lock = lockBus();
  std::erase(Bus::instance().ports, port_);
  for (ZekHidHandle* handle : port_->handles) handle->fail();
}

void SimulatedDevice::plug() {
  const auto lock = lockBus();
  auto& ports = Bus::instance().ports;
  if (std::ranges::find(ports, port_) == ports.end()) ports.push_back(port_);
}

const std::wstring& SimulatedDevice::path() const {
  return port_->path;
}

platform::DeviceBroadcast SimulatedDevice::broadcast() const {
  platform::DeviceBroadcast broadcast;
  path().copy(broadcast.name, std::size(broadcast.name) - 1);
  return broadcast;
}

void SimulatedDevice::send(const Report& report) {
  const auto lock = lockBus();
  for (ZekHidHandle* handle : port_->handles) {
    if (handle->reports.size() == kMostQueuedReports) handle->reports.pop_front();
    handle->reports.push_back(report);
    handle->idle = false;
    handle->changed.notify_all();
  }
}

std::vector<Report> SimulatedDevice::written() const {
  const auto lock = lockBus();
  return port_->written;
}

std::vector<Report> SimulatedDevice::takeWritten() {
  const auto lock = lockBus();
  return std::exchange(port_->written, {});
}

int SimulatedDevice::openHandles() const {
  const auto lock = lockBus();
  return static_cast<int>(port_->handles.size());
}

int SimulatedDevice::idleReaders() const {
  const auto lock = lockBus();
  const auto isIdle = [](const ZekHidHandle* handle) { return handle->working && handle->idle; };
  return static_cast<int>(std::ranges::count_if(port_->handles, isIdle));
}

void SimulatedDevice::limitHandles(int most) {
  const auto lock = lockBus();
  port_->mostHandles = most;
}

void SimulatedDevice::failWrites(bool fail) {
  const auto lock = lockBus();
  port_->writesFail = fail;
}

}  // namespace standin
