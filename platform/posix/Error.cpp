#include "platform/Error.h"

#include <cerrno>
#include <cstring>
#include <iterator>

#include "platform/Text.h"

namespace platform {
namespace {

constexpr int kWinsockBase = 10000;
constexpr int kWinsockWouldBlock = 10035;

/// The counterparts of the Winsock numbers from `kWinsockWouldBlock` on.
constexpr int kSocketErrors[] = {
    EWOULDBLOCK,  EINPROGRESS, EALREADY,        ENOTSOCK,        EDESTADDRREQ, EMSGSIZE,
    EPROTOTYPE,   ENOPROTOOPT, EPROTONOSUPPORT, ESOCKTNOSUPPORT, EOPNOTSUPP,   EPFNOSUPPORT,
    EAFNOSUPPORT, EADDRINUSE,  EADDRNOTAVAIL,   ENETDOWN,        ENETUNREACH,  ENETRESET,
    ECONNABORTED, ECONNRESET,  ENOBUFS,         EISCONN,         ENOTCONN,     ESHUTDOWN,
    ETOOMANYREFS, ETIMEDOUT,   ECONNREFUSED,    ELOOP,           ENAMETOOLONG, EHOSTDOWN,
    EHOSTUNREACH};

int toErrno(int code) {
  if (code <= kWinsockBase) return code;
  if (code < kWinsockWouldBlock) return code - kWinsockBase;
  const int row = code - kWinsockWouldBlock;
  return row < std::ssize(kSocketErrors) ? kSocketErrors[row] : code;
}

}  // namespace

int lastError() {
  return errno;
}

std::wstring errorText(int code) {
  const char* text = strerrordesc_np(toErrno(code));
  return text ? fromUtf8(text) : std::wstring();
}

}  // namespace platform
