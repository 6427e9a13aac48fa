#pragma once

#include <cstdint>
#include <map>
#include <vector>

#include "zek/common/framework/CmdAnalyser.h"
#include "zek/common/framework/CmdHead.h"
#include "zek/net/UdpStream.h"

/// A secure UDP connection that exchanges command packages, each framed by its 16-bit length. It
/// belongs to the thread of the system that ticks its server, which is also where its handlers
/// run: they get the socket as first user word and 0 as second.
/// It is never copied or moved: its system holds it by handle, and its connection is its own.
class ZEKCOMMON_API UdpClientSocket : public zek::UdpStream {
 public:
  /// The largest package that a frame carries.
  static constexpr int kMaxPackageSize = 0x7FFF;

  static zek::Handle<UdpClientSocket> createInstance();

  const wchar_t* getClassTimestamp() const override;

  /// False when the package is empty, larger than a frame carries, or refused.
  bool send(const CCmdHead& command);
  bool send(const CCmdPackager& package);
  using UdpStream::send;

  CCmdAnalyser& getCmdAnalyser() { return analyser_; }

  /// Dispatches every package that has arrived whole. A damaged stream, or a frame that can never
  /// end, closes the connection.
  void onTick(unsigned int elapsedMs) override;

  /// Also forgets a frame that was read in part.
  void close() override;

  // The two virtuals of this class, in the order of their places in its table, which hosts that
  // override them compiled against.
  virtual void onClose();
  using UdpStream::connect;
  virtual bool connect(zek::UdpServer* server, const wchar_t* host, short port,
                       const zek::Uuid& peerSocketId);

 protected:
  UdpClientSocket();
  ~UdpClientSocket() override;

 private:
  bool readFrame();
  void forgetFrame();

  CCmdAnalyser analyser_;
  std::uint8_t lengthBytes_[2] = {};
  std::uint32_t lengthRead_ = 0;
  std::int16_t packageLength_ = 0;
  std::vector<std::uint8_t> package_;
  std::uint32_t packageRead_ = 0;
};

/// A UDP server that keeps the connections it accepted. An owner derives from it, and its
/// `onAccept` passes a new `UdpClientSocket` to `accept`.
/// It is never copied or moved: its system holds it by handle, and its connection is its own.
class ZEKCOMMON_API UdpServerSocket : public zek::UdpServer {
 public:
  static zek::Handle<UdpServerSocket> createInstance();

  const wchar_t* getClassTimestamp() const override;

  /// `ip` is only reported; the empty text stands for this machine's name.
  using UdpServer::listen;
  virtual bool listen(const zek::WideString& ip, unsigned short port);

  /// Keeps the connection until it is abandoned.
  bool accept(UdpConnection* connection) override;

  /// Lets go of a connection, without closing it.
  virtual void abandon(UdpConnection* connection);

  // Hosts declare these without const.
  const zek::WideString& GetIP() { return ip_; }
  std::uint16_t GetPort() { return port_; }
  int GetClientCount() { return static_cast<int>(clients_.size()); }

 protected:
  UdpServerSocket() = default;
  ~UdpServerSocket() override;

 private:
  zek::WideString ip_;
  std::uint16_t port_ = 0;
  std::map<UdpConnection*, zek::Handle<UdpConnection>> clients_;
};
