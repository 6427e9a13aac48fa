#pragma once

#include <cstdint>
#include <string>

#include "platform/Socket.h"
#include "plugins/Records.h"
#include "plugins/phone/PhoneFrameReader.h"

namespace Corvane {

/// The connection to one phone. Frames in both directions are "++", a kind, a length and a body.
class WifiDeviceSlot {
 public:
  /// Calls the phone and tells it its player number, which counts from 1. Waits up to 5 seconds.
  bool Connect(const std::wstring& address, int player);
  void Close();

  /// Takes what has arrived, and drops a phone that has been silent for 300 polls.
  void Poll();

  bool IsConnected() const { return static_cast<bool>(socket_); }

  /// The phone's address while it is connected.
  std::wstring Identity = kInvalidSlotName;
  int LastError = 0;
  SampleQueue Samples;

 private:
  platform::net::UniqueSocket socket_;
  PhoneFrameReader reader_;
  int missedPolls_ = 0;
};

}  // namespace Corvane
