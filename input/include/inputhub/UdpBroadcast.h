#pragma once

#include "inputhub/Api.h"
#include "platform/Socket.h"

namespace Corvane {

/// Asks the phones on the local network to answer. It never waits. The process must have started
/// its sockets. Copies share the socket. `Release` closes it, and `Init` does so before it opens
/// another.
class INPUTHUB_API FUdpBroadcast {
 public:
  int Init();
  int Send();

  /// Takes one reply and its sender's address, into buffers of `kDeviceTextCapacity` characters.
  /// Gives 0 when none is waiting.
  int Recv(wchar_t* text, wchar_t* address);

  void Release();

 private:
  platform::net::Handle socket_ = platform::net::kInvalidHandle;
};

}  // namespace Corvane
