#include "zek/net/TcpSecureConnection.h"

namespace zek {

Handle<TcpSecureConnection> TcpSecureConnection::createInstance() {
  return new TcpSecureConnection;
}

TcpSecureConnection::TcpSecureConnection()
    : scrambler_({
          .read = [this](void* buffer, int size) { return TcpConnection::receive(buffer, size); },
          .write = [this](const void* data, int size) { return TcpConnection::send(data, size); },
          .describe = [this] { return getPeerName(); },
      }) {}

TcpSecureConnection::~TcpSecureConnection() {
  if (!isInvalid()) TcpSecureConnection::close();
}

void TcpSecureConnection::onTick(unsigned int elapsedMs) {
  TcpConnection::onTick(elapsedMs);
  if (getConnectionState() == Connected) scrambler_.flush();
}

void TcpSecureConnection::close() {
  scrambler_.flush();
  scrambler_.reset();
  TcpConnection::close();
}

int TcpSecureConnection::receive(void* buffer, int size) {
  return isInvalid() ? -1 : scrambler_.read(buffer, size);
}

int TcpSecureConnection::send(const void* data, int length) {
  return isInvalid() ? -1 : scrambler_.write(data, length);
}

int TcpSecureConnection::available() const {
  return isInvalid() ? -1 : scrambler_.available();
}

}  // namespace zek
