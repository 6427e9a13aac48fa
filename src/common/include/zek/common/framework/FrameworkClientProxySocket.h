#pragma once

#include <cstdint>
#include <vector>

#include "zek/common/framework/FrameworkClientSocket.h"

/// A client socket that can reach its server through a SOCKS5 proxy (RFC 1928 and RFC 1929).
/// When the proxy refuses or goes away, or the server's host does not resolve, the socket closes
/// with a line in the log, rather than wait for a reply that cannot come.
/// It is never copied or moved: its system holds it by handle, and its connection is its own.
class ZEKCOMMON_API CFrameworkClientProxySocket : public CFrameworkClientSocket {
 public:
  /// An empty host or port 0 means no proxy. Credentials are offered only when both are given.
  void SetProxy(zek::WideString host, std::uint16_t port, zek::WideString userName,
                zek::WideString password);

  /// With a proxy, `GetIP` and `GetPort` then report the proxy.
  bool connect(const wchar_t* host, unsigned short port, bool blockingConnect) override;
  void onTick(unsigned int elapsedMs) override;

  /// Called once commands can be sent; subclasses start their traffic here.
  virtual void OnProxyWorking();

 protected:
  enum class ProxyState { kIdle, kAwaitingMethod, kAwaitingConnection, kAwaitingLogin, kWorking };

  explicit CFrameworkClientProxySocket(CCmdAnalyserSocket* analyser)
      : CFrameworkClientSocket(analyser) {}

  ProxyState GetProxyState() const { return proxyState_; }

  /// The messages of the exchange, which bypass the scrambler. False when nothing was sent.
  bool SendNoNameCheck();
  bool SendAccountCheck();
  bool SendAccountID();
  bool SendTargetAddress();

 private:
  using Bytes = std::vector<std::uint8_t>;

  bool sendRaw(const Bytes& message);
  void requestMethod();
  bool gatherReply(std::size_t size);

  /// Each goes on with the exchange as far as the proxy's reply has come; false when it has failed.
  bool advance();
  bool takeMethodReply();
  bool takeLoginReply();
  bool takeConnectionReply();
  bool requestConnection(const wchar_t* progress);

  void enter(ProxyState state);
  void report(const wchar_t* format) const;

  zek::WideString proxyHost_;
  std::uint16_t proxyPort_ = 0;
  zek::WideString targetHost_;
  std::uint16_t targetPort_ = 0;
  ProxyState proxyState_ = ProxyState::kIdle;
  zek::WideString userName_;
  zek::WideString password_;
  bool methodRequested_ = false;
  Bytes reply_;
};
