#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <span>

#include "zek/common/framework/CmdAnalyserSocket.h"
#include "zek/common/framework/CmdHead.h"
#include "zek/core/Packet.h"
#include "zek/net/TcpStream.h"

namespace zek::wire {
class PacketBudget;
class UnfinishedPacket;
}  // namespace zek::wire

/// A scrambled TCP connection that exchanges command packages, one to a packet. It belongs to the
/// thread of the system that ticks it, which is also where its handlers run.
/// It is never copied or moved: its system holds it by handle, and its connection is its own.
class ZEKCOMMON_API CCommandSocket : public zek::TcpStream {
 public:
  /// The analyser is borrowed. Without one, received packages are dropped.
  static zek::Handle<CCommandSocket> createInstance(CCmdAnalyserSocket* analyser);

  /// The largest packet that a connection takes, `ZEK_COMMAND_PACKET_LIMIT` in bytes: by default
  /// room for a relayed 10 MiB buffer. One that announces more is closed. None when the setting
  /// is malformed; then every `attach` of a connection that no server shared its limits with logs
  /// that and fails.
  static std::optional<int> configuredPacketLimit();

  /// How long a connection may take to complete its first packet, or stay in the middle of one
  /// with no byte arriving, `ZEK_COMMAND_IDLE_SECONDS`, in milliseconds: 60 s by default. None
  /// when the setting is malformed.
  static std::optional<unsigned int> configuredIdleLimitMs();

  /// What the unfinished packets of all the connections of one server may hold together in
  /// memory, `ZEK_COMMAND_BUFFER_MEMORY`, and on disk, `ZEK_COMMAND_BUFFER_DISK`, in bytes: 64 MiB
  /// and 1 GiB by default. None when the setting is malformed.
  static std::optional<int> configuredBufferMemory();
  static std::optional<int> configuredBufferDisk();

  /// For a server, before `attach`: the packet limit that it read when it started listening, and
  /// the budget that its connections share for their unfinished packets.
  void shareLimits(int packetLimit, std::shared_ptr<zek::wire::PacketBudget> budget);

  /// Closes the connection in a tick after `ms` without its first packet, counted from now, or
  /// `ms` in the middle of a packet with no byte arriving. A connection that is quiet between
  /// packets stays, and time while sent bytes still wait for the socket never counts. 0 (as in a
  /// new socket) never closes it.
  void closeWhenQuietFor(unsigned int ms);

  /// The time left at tick `now` before the connection closes for quiet; none without a limit, or
  /// while it is between packets.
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
  explicit CCommandSocket(CCmdAnalyserSocket* analyser);
  ~CCommandSocket() override;

 private:
  void dispatchPackets();
  void dispatchFrames(std::span<const std::uint8_t> frame);
  bool isDrainedForTick() const;
  bool dispatchInPlace(std::span<const std::uint8_t> frame, CCmdPackager& package,
                       std::optional<unsigned int>& start);
  bool takePart(std::span<const std::uint8_t> frame, bool& isComplete, CCmdPackager& package);
  bool startBody();
  void dispatchUnfinished(CCmdPackager& package);
  void handOver(CCmdPackager& package, bool received);
  bool sendFromStack(const CCmdHead& command);
  /// `package` is fresh, and sent once the command is written into it.
  bool sendCommand(const CCmdHead& command, CCmdPackager& package);
  /// `own`, when not null, is `package`, made here: the bytes ahead of its payload may be used.
  bool sendPackage(const CCmdPackager& package, CCmdPackager* own);
  bool writePacket(const CCmdPackager& package, CCmdPackager* own);
  bool isInsidePacket() const;
  /// Whether the quiet time counts now: with a limit, before the first packet or inside one.
  bool isTimedForQuiet() const;
  void noteProgress(bool hadOutputWaiting);
  void closeForQuiet();
  void dropForBudget(std::int64_t bound, bool inMemory);

  CCmdAnalyserSocket* analyser_;
  std::optional<int> packetLimit_;
  std::uint8_t header_[zek::PacketReader::kHeaderSize] = {};
  int headerBytes_ = 0;
  std::unique_ptr<zek::wire::UnfinishedPacket> body_;
  bool broken_ = false;
  bool dispatchCut_ = false;
  unsigned int quietLimitMs_ = 0;
  /// Since when the connection has waited for its first packet, or for the next byte of one.
  unsigned int quietSince_ = 0;
  bool hasCompletedPacket_ = false;
  std::uint64_t bytesSeen_ = 0;
};
