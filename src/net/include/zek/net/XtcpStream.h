#pragma once

#include "zek/net/XtcpConnection.h"

namespace zek {

/// An Xtcp session as a byte stream.
class ZEKNET_API XtcpStream : public XtcpConnection, public IO {
 public:
  static Handle<XtcpStream> createInstance();

  /// The largest `int`, whatever has arrived; -1 without a TCP connection.
  int available() const override;

  /// Never finds anything.
  int peek(void* buffer, int size) const override;

  int read(void* buffer, int size) override;
  int write(const void* data, int size) override;

 protected:
  XtcpStream() = default;
};

}  // namespace zek
