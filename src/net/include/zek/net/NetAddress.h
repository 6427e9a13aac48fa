#pragma once

#include <cstdint>

#include "zek/core/String.h"
#include "zek/net/Api.h"

namespace zek {

class InputStream;
class JsonValue;
class OutputStream;

/// One network end point. Moving an address copies it, so the source stays as it was.
class ZEKNET_API NetAddress {
 public:
  NetAddress() = default;
  NetAddress(const WideString& ip, std::uint16_t port) : ip(ip), port(port) {}
  NetAddress(const NetAddress&) = default;
  NetAddress& operator=(const NetAddress&) = default;

  /// True only when neither the host nor the port is set.
  bool isInvalid() const;

  /// Hosts are compared without regard to case.
  bool operator==(const NetAddress& other) const;
  bool operator!=(const NetAddress& other) const;

  /// As "10.0.0.7:3500".
  WideString toString() const;

  /// A dotted address or a host name, exactly as it was given.
  WideString ip;
  std::uint16_t port = 0;
};

ZEKNET_API InputStream& operator>>(InputStream& stream, NetAddress& address);
ZEKNET_API OutputStream& operator<<(OutputStream& stream, const NetAddress& address);

/// The JSON form is an object with "ip" and "port". Any value but an object throws; a target object
/// keeps its other members.
ZEKNET_API void convertPropertyToClass(const JsonValue& json, NetAddress& address);
ZEKNET_API void convertPropertyToJson(const NetAddress& address, JsonValue& json);

}  // namespace zek
