#include "zek/net/UdpStream.h"

#include <algorithm>
#include <climits>

namespace zek {

Handle<UdpSecureConnection> UdpSecureConnection::createInstance() {
  return new UdpSecureConnection;
}

UdpSecureConnection::UdpSecureConnection()
    : scrambler_({
          .read =
              [this](void* buffer, int size) {
                return isInvalid() ? -1 : std::max(0, UdpReliableConnection::receive(buffer, size));
              },
          .write =
              [this](const void* data, int size) {
                return isInvalid() ? -1 : UdpReliableConnection::send(data, size);
              },
          .describe = [this] { return getPeerName(); },
      }) {}

UdpSecureConnection::~UdpSecureConnection() {
  if (!isInvalid()) UdpSecureConnection::close();
}

void UdpSecureConnection::onTick(unsigned int elapsedMs) {
  if (isInvalid()) return;
  scrambler_.flush();
  UdpReliableConnection::onTick(elapsedMs);
}

int UdpSecureConnection::receive(void* buffer, int size) {
  return isInvalid() ? -1 : scrambler_.read(buffer, size);
}

int UdpSecureConnection::send(const void* data, int size) {
  return isInvalid() ? -1 : scrambler_.write(data, size);
}

void UdpSecureConnection::close() {
  scrambler_.flush();
  scrambler_.reset();
  UdpReliableConnection::close();
}

int UdpSecureConnection::available() const {
  return isInvalid() ? -1 : scrambler_.available();
}

Handle<UdpStream> UdpStream::createInstance() {
  return new UdpStream;
}

int UdpStream::available() const {
  return isInvalid() ? -1 : INT_MAX;
}

int UdpStream::peek(void* /*buffer*/, int /*size*/) const {
  return isInvalid() ? -1 : 0;
}

int UdpStream::read(void* buffer, int size) {
  return UdpSecureConnection::receive(buffer, size);
}

int UdpStream::write(const void* data, int size) {
  return UdpSecureConnection::send(data, size);
}

}  // namespace zek
