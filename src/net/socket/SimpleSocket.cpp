#include "zek/net/SimpleSocket.h"

#include <climits>

namespace zek {
namespace {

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
  return handOver(openConnection(host, port, true), *this);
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
