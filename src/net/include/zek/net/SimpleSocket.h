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
};

}  // namespace zek
