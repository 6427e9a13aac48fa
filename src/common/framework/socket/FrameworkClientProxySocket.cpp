#include "zek/common/framework/FrameworkClientProxySocket.h"

#include <algorithm>
#include <limits>
#include <string>

#include "corvane/Log.h"
#include "platform/Text.h"
#include "zek/core/Log.h"

namespace {

constexpr std::uint8_t kSocksVersion = 5;
constexpr std::uint8_t kLoginVersion = 1;
constexpr std::uint8_t kNoAuthentication = 0;
constexpr std::uint8_t kUserAndPassword = 2;
constexpr std::uint8_t kConnectCommand = 1;
constexpr std::uint8_t kSucceeded = 0;

enum AddressType : std::uint8_t { kIpv4 = 1, kDomainName = 3, kIpv6 = 4 };

constexpr const wchar_t* kFailure = L"connect proxy %s:%d error";

/// Appends a length byte and the text as UTF-8; false when the byte cannot hold the length.
bool appendCounted(std::vector<std::uint8_t>& message, const zek::WideString& text) {
  const std::string utf8 = platform::toUtf8(text.view());
  if (utf8.size() > std::numeric_limits<std::uint8_t>::max()) return false;
  message.push_back(static_cast<std::uint8_t>(utf8.size()));
  for (const char byte : utf8) message.push_back(static_cast<std::uint8_t>(byte));
  return true;
}

/// The size of an address with this type and first byte; 0 for an unknown type.
std::size_t addressSize(std::uint8_t type, std::uint8_t firstByte) {
  switch (type) {
    case kIpv4:
      return 4;
    case kIpv6:
      return 16;
    case kDomainName:
      return 1 + firstByte;
    default:
      return 0;
  }
}

}  // namespace

void CFrameworkClientProxySocket::SetProxy(zek::WideString host, std::uint16_t port,
                                           zek::WideString userName, zek::WideString password) {
  proxyHost_ = host;
  proxyPort_ = port;
  userName_ = userName;
  password_ = password;
}

bool CFrameworkClientProxySocket::connect(const wchar_t* host, unsigned short port,
                                          bool blockingConnect) {
  targetHost_ = host;
  targetPort_ = port;
  if (proxyHost_.isEmpty() || proxyPort_ == 0) {
    if (!CFrameworkClientSocket::connect(targetHost_, port, blockingConnect)) return false;
    OnProxyWorking();
    enter(ProxyState::kWorking);
    return true;
  }

  if (!CFrameworkClientSocket::connect(proxyHost_, proxyPort_, blockingConnect)) {
    enter(ProxyState::kIdle);
    report(kFailure);
    return false;
  }
  enter(ProxyState::kAwaitingMethod);
  report(L"connect proxy %s:%d success, waiting for socks5 reply");
  requestMethod();
  return true;
}

void CFrameworkClientProxySocket::onTick(unsigned int elapsedMs) {
  if (isInvalid() || proxyState_ == ProxyState::kIdle) return;
  if (proxyState_ == ProxyState::kWorking) return CCommandSocket::onTick(elapsedMs);

  // The handshake with the proxy goes unscrambled, below the command socket's own layers.
  // NOLINTNEXTLINE(bugprone-parent-virtual-call)
  TcpConnection::onTick(elapsedMs);
  if (getConnectionState() == Connecting || (getConnectionState() == Connected && advance()))
    return;
  report(kFailure);
  enter(ProxyState::kIdle);
  close();
}

void CFrameworkClientProxySocket::OnProxyWorking() {}

bool CFrameworkClientProxySocket::advance() {
  if (proxyState_ == ProxyState::kAwaitingMethod) return takeMethodReply();
  if (proxyState_ == ProxyState::kAwaitingLogin) return takeLoginReply();
  return takeConnectionReply();
}

bool CFrameworkClientProxySocket::takeMethodReply() {
  // A connection that was still being made did not take the request.
  if (!methodRequested_) requestMethod();

  // Only a reply of exactly two bytes counts.
  constexpr std::size_t kLongestRead = 1023;
  gatherReply(kLongestRead);
  if (reply_.size() > 2) reply_.clear();
  if (reply_.size() < 2) return true;

  if (reply_ == Bytes{kSocksVersion, kNoAuthentication}) {
    return requestConnection(L"Check proxy %s:%d ok, send real address code");
  }
  if (reply_ != Bytes{kSocksVersion, kUserAndPassword}) return false;
  enter(ProxyState::kAwaitingLogin);
  return SendAccountID();
}

bool CFrameworkClientProxySocket::takeLoginReply() {
  if (!gatherReply(2)) return true;
  return reply_ == Bytes{kLoginVersion, kSucceeded} &&
         requestConnection(L"Check proxy account %s:%d ok, send real address code");
}

bool CFrameworkClientProxySocket::requestConnection(const wchar_t* progress) {
  enter(ProxyState::kAwaitingConnection);
  report(progress);
  return SendTargetAddress();
}

/// The reply is a version, a status, a reserved byte, an address type, an address and a port.
/// What follows it already belongs to the server.
bool CFrameworkClientProxySocket::takeConnectionReply() {
  constexpr std::size_t kAddressStart = 4;
  if (!gatherReply(2)) return true;
  if (reply_[0] != kSocksVersion || reply_[1] != kSucceeded) return false;
  if (!gatherReply(kAddressStart + 1)) return true;
  const std::size_t size = addressSize(reply_[kAddressStart - 1], reply_[kAddressStart]);
  if (size == 0) return false;
  if (!gatherReply(kAddressStart + size + sizeof targetPort_)) return true;

  report(L"Check proxy %s:%d ok, Start Working");
  enter(ProxyState::kWorking);
  OnProxyWorking();
  return true;
}

/// Receives until the reply has `size` bytes, and no further; false while it has fewer.
bool CFrameworkClientProxySocket::gatherReply(std::size_t size) {
  const std::size_t present = reply_.size();
  if (present >= size) return true;
  reply_.resize(size);
  // NOLINTNEXTLINE(bugprone-parent-virtual-call): the reply comes unscrambled.
  const int received = TcpConnection::receive(&reply_[present], static_cast<int>(size - present));
  reply_.resize(present + std::max(received, 0));
  return reply_.size() == size;
}

void CFrameworkClientProxySocket::requestMethod() {
  const bool hasAccount = !userName_.isEmpty() && !password_.isEmpty();
  methodRequested_ = hasAccount ? SendAccountCheck() : SendNoNameCheck();
}

bool CFrameworkClientProxySocket::SendNoNameCheck() {
  return sendRaw({kSocksVersion, 1, kNoAuthentication});
}

bool CFrameworkClientProxySocket::SendAccountCheck() {
  return sendRaw({kSocksVersion, 1, kUserAndPassword});
}

bool CFrameworkClientProxySocket::SendAccountID() {
  Bytes message = {kLoginVersion};
  return appendCounted(message, userName_) && appendCounted(message, password_) && sendRaw(message);
}

bool CFrameworkClientProxySocket::SendTargetAddress() {
  const zek::HostEntry* host = gethostbyname(platform::toUtf8(targetHost_.view()).c_str());
  if (!host) return false;
  const auto& address = host->addresses.front().bytes;
  return sendRaw({kSocksVersion, kConnectCommand, 0, kIpv4, address[0], address[1], address[2],
                  address[3], static_cast<std::uint8_t>(targetPort_ >> 8),
                  static_cast<std::uint8_t>(targetPort_)});
}

bool CFrameworkClientProxySocket::sendRaw(const Bytes& message) {
  // NOLINTNEXTLINE(bugprone-parent-virtual-call): the proxy's messages go unscrambled.
  return TcpConnection::send(message.data(), static_cast<int>(message.size())) > 0;
}

void CFrameworkClientProxySocket::enter(ProxyState state) {
  proxyState_ = state;
  reply_.clear();
}

void CFrameworkClientProxySocket::report(const wchar_t* format) const {
  zek::Log::message(format, proxyHost_.getBuffer(), proxyPort_);
  Corvane::appLog(format, proxyHost_.getBuffer(), proxyPort_);
}
