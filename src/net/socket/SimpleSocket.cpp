#include "zek/net/SimpleSocket.h"

#include <algorithm>
#include <climits>

#include "platform/Format.h"
#include "platform/Socket.h"
#include "zek/core/Log.h"
#include "zek/core/StringHelper.h"
#include "zek/core/Time.h"

namespace zek {
namespace {

/// How long one wait for the peer may last before the clock is read again. The clock may be
/// stepped rather than run.
constexpr unsigned int kWaitStepMs = 100;

/// Calls `move(offset, count)` until `size` bytes have moved or it gives 0 or less.
template <class Move>
int moveAll(int size, Move move) {
  int moved = 0;
  while (moved < size) {
    const int count = move(moved, size - moved);
    if (count <= 0) return moved > 0 ? moved : count;
    moved += count;
  }
  return moved;
}

}  // namespace

Handle<SimpleSocket> SimpleSocket::createInstance() {
  return new SimpleSocket;
}

const wchar_t* SimpleSocket::getClassTimestamp() const {
  return kNetClassTimestamp;
}

bool SimpleSocket::attach(unsigned int handle) {
  if (!Socket::attach(handle)) return false;
  if (!setBlocking(handle, true)) {
    detach();
    return false;
  }
  keepAlive();
  return true;
}

bool SimpleSocket::connect(const wchar_t* host, unsigned short port) {
  peer_ = WideString(platform::format(L"%s:%u", host, port).c_str());
  if (timeoutSeconds_ == 0) return handOver(openConnection(host, port, true), *this);
  // Held while it connects, so that the wait can give up.
  platform::net::UniqueSocket socket = openConnection(host, port, false);
  if (!socket || !Socket::attach(socket.get())) return false;
  socket.release();
  if (!awaitPeer(true)) return false;
  int error = 0;
  platform::net::getOption(getSocket(), platform::net::Option::kPendingError, error);
  if (error != 0) {
    Log::error(L"Call Socket::connect error(%d)! %s (%s)", error, getErrorString(error).getBuffer(),
               peer_.getBuffer());
  }
  if (error != 0 || !setBlocking(getSocket(), true)) {
    close();
    return false;
  }
  keepAlive();
  return true;
}

bool SimpleSocket::awaitPeer(bool writing) {
  if (timeoutSeconds_ == 0) return true;
  namespace net = platform::net;
  const unsigned int start = getTimeTick();
  const unsigned int limit = timeoutSeconds_ * 1000;
  for (unsigned int waited = 0; waited < limit; waited = getTimeTick() - start) {
    net::SocketSet ready{getSocket()}, failed{getSocket()};
    // A connect that failed is ready among the failed alone.
    const int count = net::select(writing ? nullptr : &ready, writing ? &ready : nullptr,
                                  writing ? &failed : nullptr,
                                  static_cast<int>(std::min(limit - waited, kWaitStepMs)));
    if (count < 0) break;
    if (count > 0) return true;
  }
  if (getTimeTick() - start >= limit) {
    Log::error(L"No answer from %s in %u seconds; the connection is closed.", peer_.getBuffer(),
               timeoutSeconds_);
  }
  close();
  return false;
}

int SimpleSocket::available() const {
  return isInvalid() ? -1 : INT_MAX;
}

int SimpleSocket::peek(void* /*buffer*/, int /*size*/) const {
  return isInvalid() ? -1 : 0;
}

int SimpleSocket::read(void* buffer, int size) {
  if (isInvalid()) return -1;
  return moveAll(size, [&](int offset, int count) {
    if (!awaitPeer(false)) return -1;
    return recv(getSocket(), static_cast<char*>(buffer) + offset, count, 0);
  });
}

int SimpleSocket::write(const void* data, int size) {
  if (isInvalid()) return -1;
  return moveAll(size, [&](int offset, int count) {
    return send(getSocket(), static_cast<const char*>(data) + offset, count, 0);
  });
}

}  // namespace zek
