#include "zek/common/framework/UdpCommandSocket.h"

zek::Handle<UdpServerSocket> UdpServerSocket::createInstance() {
  return new UdpServerSocket;
}

UdpServerSocket::~UdpServerSocket() = default;

const wchar_t* UdpServerSocket::getClassTimestamp() const {
  return L"Mon Dec  9 15:21:04 2019";
}

bool UdpServerSocket::listen(const zek::WideString& ip, unsigned short port) {
  if (!UdpServer::listen(port)) return false;
  ip_ = ip.isEmpty() ? getHostName() : ip;
  port_ = getPort();
  return true;
}

bool UdpServerSocket::accept(UdpConnection* connection) {
  if (!UdpServer::accept(connection)) return false;
  clients_[connection] = connection;
  return true;
}

void UdpServerSocket::abandon(UdpConnection* connection) {
  clients_.erase(connection);
}
