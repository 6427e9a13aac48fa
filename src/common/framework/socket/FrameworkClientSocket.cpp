#include "zek/common/framework/FrameworkClientSocket.h"

bool CFrameworkClientSocket::connect(const wchar_t* host, unsigned short port,
                                     bool blockingConnect) {
  ip_ = host;
  port_ = port;
  return CCommandSocket::connect(ip_, port, blockingConnect);
}

const wchar_t* CFrameworkClientSocket::getClassTimestamp() const {
  return L"Mon Dec  9 15:18:49 2019";
}
