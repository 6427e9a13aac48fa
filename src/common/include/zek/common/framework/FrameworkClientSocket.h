#pragma once

#include <cstddef>
#include <cstdint>

#include "zek/common/framework/CommandSocket.h"

/// A command socket that knows the server at its other end. A host derives its own class, which
/// fills in that server's description, typically from its registration.
/// It is never copied or moved: its system holds it by handle, and its connection is its own.
class ZEKCOMMON_API CFrameworkClientSocket : public CCommandSocket {
 public:
  bool connect(const wchar_t* host, unsigned short port, bool blockingConnect) override;
  const wchar_t* getClassTimestamp() const override;

  /// As last given to `connect`. Hosts declare the three texts without const.
  zek::WideString GetIP() { return ip_; }
  std::uint16_t GetPort() const { return port_; }

  std::uint8_t GetServerType() const { return serverType_; }
  const zek::Uuid& GetPeerServerId() const { return peerServerId_; }
  zek::WideString GetVersion() { return version_; }
  zek::WideString GetServerName() { return serverName_; }

 protected:
  explicit CFrameworkClientSocket(CCmdAnalyserSocket* analyser) : CCommandSocket(analyser) {}

  std::uint8_t serverType_ = 0xFF;
  zek::Uuid peerServerId_;
  zek::WideString version_;
  zek::WideString serverName_;

 private:
  friend class CFrameworkServerSocket;

  zek::WideString ip_;
  std::uint16_t port_ = 0;
  zek::Uuid registeredId_;

  // The server's bookkeeping: the pass that last visited the client, when the server means to
  // look at its quiet time again (0: not planned), and, for a client ticked on every tick, its
  // place among those.
  std::uint64_t visitedPass_ = 0;
  std::uint64_t quietCheckDue_ = 0;
  std::size_t tickedAlwaysAt_ = kNotTickedAlways;
  static constexpr std::size_t kNotTickedAlways = ~std::size_t{0};
};
