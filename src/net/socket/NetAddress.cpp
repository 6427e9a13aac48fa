#include "zek/net/NetAddress.h"

#include "zek/core/Stream.h"

namespace zek {

bool NetAddress::isInvalid() const {
  return ip.isEmpty() && port == 0;
}

bool NetAddress::operator==(const NetAddress& other) const {
  return port == other.port && ip.compareNoCase(other.ip) == 0;
}

bool NetAddress::operator!=(const NetAddress& other) const {
  return !(*this == other);
}

WideString NetAddress::toString() const {
  WideString text;
  text.format(L"%s:%d", ip.getBuffer(), port);
  return text;
}

InputStream& operator>>(InputStream& stream, NetAddress& address) {
  return stream >> address.ip >> address.port;
}

OutputStream& operator<<(OutputStream& stream, const NetAddress& address) {
  return stream << address.ip << address.port;
}

}  // namespace zek
