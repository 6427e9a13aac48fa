#include "zek/net/XtcpStream.h"

#include <climits>

namespace zek {

Handle<XtcpStream> XtcpStream::createInstance() {
  return new XtcpStream;
}

int XtcpStream::available() const {
  return isInvalid() ? -1 : INT_MAX;
}

int XtcpStream::peek(void* /*buffer*/, int /*size*/) const {
  return isInvalid() ? -1 : 0;
}

int XtcpStream::read(void* buffer, int size) {
  return receive(buffer, size);
}

int XtcpStream::write(const void* data, int size) {
  return send(data, size);
}

}  // namespace zek
