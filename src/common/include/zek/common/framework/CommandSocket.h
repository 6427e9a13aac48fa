#pragma once

#include "zek/common/framework/CmdAnalyserSocket.h"
#include "zek/common/framework/CmdHead.h"
#include "zek/core/Packet.h"
#include "zek/net/TcpStream.h"

/// A scrambled TCP connection that exchanges command packages, one to a packet. It belongs to the
/// thread of the system that ticks it, which is also where its handlers run.
/// It is never copied or moved: its system holds it by handle, and its connection is its own.
class ZEKCOMMON_API CCommandSocket : public zek::TcpStream {
 public:
  /// The analyser is borrowed. Without one, received packages are dropped.
  static zek::Handle<CCommandSocket> createInstance(CCmdAnalyserSocket* analyser);

  CCmdAnalyserSocket* GetCmdAnalyser() const { return analyser_; }

  /// Queues a command for the next tick. A call from another thread is refused.
  bool send(const CCmdHead& command);
  bool send(const CCmdPackager& package);
  using TcpStream::send;

  /// Dispatches what has arrived, for about 100 ms at most, and sends what is queued. A connection
  /// that has ended or failed is closed.
  void onTick(unsigned int elapsedMs) override;

  bool attach(unsigned int handle) override;
  void close() override;
  const wchar_t* getClassTimestamp() const override;

  /// Told the payload size of each package, for subclasses that count traffic.
  virtual void OnCmdSend(int size);
  virtual void OnCmdRecv(int size);

 protected:
  explicit CCommandSocket(CCmdAnalyserSocket* analyser) : analyser_(analyser) {}

 private:
  void dispatchPackets();
  bool writePacket(const CCmdPackager& package);

  CCmdAnalyserSocket* analyser_;
  zek::PacketReader reader_;
  bool broken_ = false;
};
