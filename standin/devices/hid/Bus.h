#pragma once

#include <climits>
#include <condition_variable>
#include <deque>
#include <memory>
#include <mutex>
#include <vector>

#include "standin/SimulatedDevice.h"

namespace standin {

/// One simulated device's state, which lasts as long as the device or any handle on it.
struct Port {
  DeviceModel model;
  std::wstring path;
  std::wstring usbInstanceId;
  std::vector<ZekHidHandle*> handles;
  std::vector<Report> written;
  int mostHandles = INT_MAX;
  bool writesFail = false;
};

/// The devices that are plugged in. Its lock also guards every port and handle.
struct Bus {
  static Bus& instance();

  std::mutex lock;
  std::vector<std::shared_ptr<Port>> ports;
};

}  // namespace standin

struct ZekHidHandle {
  /// Wakes the reader, and makes every later call fail.
  void fail() {
    working = false;
    changed.notify_all();
  }

  std::shared_ptr<standin::Port> port;
  bool shared = false;
  bool working = true;
  bool idle = false;
  std::deque<standin::Report> reports;
  std::condition_variable changed;
};
