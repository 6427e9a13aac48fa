#include "zek/net/NetAddress.h"

#include "zek/core/Exception.h"
#include "zek/core/PropertyFactory.h"
#include "zek/core/Stream.h"

namespace zek {
namespace {

const bool convertersRegistered = registerPropertyConverters<NetAddress>(L"NetAddress");

}  // namespace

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

void convertPropertyToClass(const JsonValue& json, NetAddress& address) {
  if (!json.isObject()) throw Exception(L"Invalid NetAddress.");
  address.ip = json[L"ip"].asString();
  address.port = json[L"port"].asUInt16();
}

void convertPropertyToJson(const NetAddress& address, JsonValue& json) {
  json[L"ip"] = address.ip;
  json[L"port"] = address.port;
}

}  // namespace zek
