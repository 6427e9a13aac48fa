#pragma once

#include "zek/core/Stream.h"
#include "zek/net/Socket.h"

namespace zek {

/// A blocking TCP connection that is read and written like any other byte stream. Without a handle
/// every stream operation gives -1.
class ZEKNET_API SimpleSocket : public Socket, public IO {
 public:
  static Handle<SimpleSocket> createInstance();

  const wchar_t* getClassTimestamp() const override;

  /// Takes the handle, makes it blocking and switches keep-alive on.
  bool attach(unsigned int handle) override;

  /// Connects to a host name or dotted address. A handle held before is replaced, not closed.
  virtual bool connect(const wchar_t* host, unsigned short port);

  /// From now on a connect or a read that hears nothing from the peer for this long gives up: it
  /// fails, logs an error and closes the connection. 0, as at the start, waits for ever.
  void setTimeout(unsigned int seconds) { timeoutSeconds_ = seconds; }

  /// The largest `int`, which stands for as much as the peer will send.
  int available() const override;

  /// Never finds anything.
  int peek(void* buffer, int size) const override;

  /// Waits for the whole size, and gives less only when the connection ends: 0 once the peer has
  /// closed it, -1 when it broke.
  int read(void* buffer, int size) override;

  /// Waits until everything is sent, and gives less only when the connection breaks.
  int write(const void* data, int size) override;

 protected:
  SimpleSocket() = default;

 private:
  /// Waits until the socket is ready to read, or to write when `writing`; false, with the
  /// connection closed, when it failed or the time ran out first.
  bool awaitPeer(bool writing);

  unsigned int timeoutSeconds_ = 0;
  /// The peer as `connect` named it.
  WideString peer_;
};

}  // namespace zek
