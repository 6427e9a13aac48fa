#pragma once

#include <vector>

#include "zek/net/TcpConnection.h"

namespace zek {

/// A listening TCP socket, used on the thread of the system that ticks it. A subclass takes the
/// admitted connections in `onAccept`.
class ZEKNET_API TcpServer : public Socket {
 public:
  /// Accepts waiting connections for at most 100 ms.
  void onTick(unsigned int elapsedMs) override;

  void close() override;

  /// Listens on all local addresses; port 0 lets the system choose. Success closes an earlier
  /// listening socket.
  virtual bool listen(unsigned short port, int backlog);

  /// Attaches the pending socket to `connection`; false when there is none or it is refused.
  virtual bool accept(TcpConnection* connection);

  /// Admits a peer unless it is in a refused network, or there are permitted networks and it is in
  /// none of them.
  virtual bool permission(const SocketAddress& peer);

  void addRejectAddress(Ipv4Address address, Ipv4Address mask);
  void addPermissionAddress(Ipv4Address address, Ipv4Address mask);
  void clearRejectAddress() { rejectList_.clear(); }
  void clearpermissionAddress() { permitList_.clear(); }

 protected:
  TcpServer() = default;

  /// Is called while an admitted connection is pending. One that `accept` does not take is closed.
  virtual void onAccept();

 private:
  struct Network {
    Ipv4Address address;
    Ipv4Address mask;

    bool operator==(const Network&) const = default;
  };
  using Networks = std::vector<Network>;

  static void add(Networks& networks, Ipv4Address address, Ipv4Address mask);
  static bool contains(const Networks& networks, Ipv4Address host);

  platform::net::UniqueSocket pendingSocket_;
  Networks rejectList_;
  Networks permitList_;
};

}  // namespace zek
