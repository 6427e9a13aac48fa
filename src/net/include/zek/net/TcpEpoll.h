#pragma once

#include <vector>

#include "zek/core/System.h"
#include "zek/net/TcpConnection.h"

namespace zek {

/// A task that polls any number of TCP connections with one system call a tick. A listed connection
/// no longer polls for itself: a transfer that might block gives 0 until a tick here has seen the
/// socket ready. The poller and its connections belong to one thread.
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

 protected:
  TcpEpoll() = default;
  ~TcpEpoll() override;

 private:
  using MayBlock = bool TcpConnection::*;

  void dropEnded();
  void collect(SocketSet& set, MayBlock mayBlock) const;
  void unblock(const SocketSet& ready, MayBlock mayBlock) const;

  std::vector<Handle<TcpConnection>> connections_;
  SocketSet readSet_;
  SocketSet writeSet_;
};

}  // namespace zek
