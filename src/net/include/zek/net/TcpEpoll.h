#pragma once

#include <cstdint>
#include <unordered_map>
#include <vector>

#include "platform/Socket.h"
#include "zek/core/System.h"
#include "zek/net/TcpConnection.h"

namespace zek {

/// A task that polls any number of TCP connections with one system call a tick. A listed connection
/// no longer polls for itself: a transfer that might block gives 0 until a tick here has seen the
/// socket ready. A tick costs nothing for a connection whose socket has stayed quiet. The
/// poller and its connections belong to one thread.
class ZEKNET_API TcpEpoll : public System::Task {
 public:
  static Handle<TcpEpoll> createInstance();

  TcpEpoll(const TcpEpoll&) = delete;

  const wchar_t* getClassTimestamp() const override;

  /// Keeps the connection until it is removed or has ended. False unless it is connecting or
  /// connected.
  bool add(const Handle<TcpConnection>& connection);
  void remove(const Handle<TcpConnection>& connection);

  void onTick(unsigned int elapsedMs) override;

  /// Gives each listed connection once that a tick has found ready, that has stored bytes to send,
  /// that has ended, or that was woken, since the last call. The pointers hold while the
  /// connections stay listed. The poller keeps that list only once this has been called.
  void takeReady(std::vector<TcpConnection*>& ready);

  /// Has a listed connection given by the next `takeReady`.
  void wake(TcpConnection& connection);

 protected:
  TcpEpoll() = default;
  ~TcpEpoll() override;

 private:
  friend class TcpConnection;

  struct Entry {
    Handle<TcpConnection> connection;
    unsigned int socket;  ///< The socket that the system watches for it.
  };

  /// A short transfer has left the connection waiting for its socket.
  void wanted(TcpConnection& connection, unsigned directions);
  /// The connection has ended, or is about to give up its socket.
  void recheck(TcpConnection& connection, bool socketGoes);
  void checkChanged();
  void unwatch(Entry& entry);
  static void enqueue(std::vector<TcpConnection*>& queue, TcpConnection& connection,
                      std::size_t TcpConnection::*place);
  /// Leaves a gap where the connection was, so that the others keep their places.
  static void unqueue(std::vector<TcpConnection*>& queue, TcpConnection* connection,
                      std::size_t TcpConnection::*place);

  std::unordered_map<TcpConnection*, Entry> connections_;
  std::vector<TcpConnection*> changed_;
  std::vector<TcpConnection*> ready_;
  bool keepsReady_ = false;
  std::vector<platform::net::Poller::Event> events_;
  platform::net::Poller system_;
};

}  // namespace zek
