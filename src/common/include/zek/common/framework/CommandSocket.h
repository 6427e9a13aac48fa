#pragma once

#include <optional>
#include <span>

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

  /// The largest packet that a connection takes, `ZEK_COMMAND_PACKET_LIMIT` in bytes: by default
  /// room for a relayed 10 MiB buffer. One that announces more is closed. None when the setting
  /// is malformed; then every `attach` logs that and fails.
  static std::optional<int> configuredPacketLimit();

  /// How long an accepted connection may complete no packet, `ZEK_COMMAND_IDLE_SECONDS`, in
  /// milliseconds: 60 s by default. None when the setting is malformed.
  static std::optional<unsigned int> configuredIdleLimitMs();

  /// Closes the connection in the first tick after it has completed no packet for `ms`, counted
  /// from now, on the time tick; 0 (as in a new socket) never does.
  void closeWhenQuietFor(unsigned int ms);

  /// The time left at tick `now` before the connection closes for quiet; none without a limit.
  std::optional<unsigned int> quietMsLeft(unsigned int now) const;

  /// Whether the next tick has work whatever the socket does: a connect to watch, or input left
  /// over when the time for dispatching ran out.
  bool hasWorkNextTick() const;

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
  bool dispatchInPlace(std::span<const std::uint8_t> frame);
  bool writePacket(const CCmdPackager& package);

  CCmdAnalyserSocket* analyser_;
  zek::PacketReader reader_;
  bool broken_ = false;
  bool dispatchCut_ = false;
  unsigned int quietLimitMs_ = 0;
  unsigned int lastPacketTick_ = 0;
};
