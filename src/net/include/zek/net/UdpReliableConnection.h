#pragma once

#include <array>
#include <cstdint>
#include <map>
#include <optional>
#include <set>
#include <vector>

#include "zek/core/MemoryStream.h"
#include "zek/net/UdpServer.h"

namespace zek {

/// A UDP connection as an ordered byte stream without loss. Each tick of the server cuts what was
/// written into numbered packages, at most 32 of them in flight, and sends again those that the
/// peer reports missing. A connection whose peer acknowledges nothing for as long as silence would
/// end it is aborted, and one that hears an acknowledgement of what was never sent is aborted at
/// once. Use it on the server's thread only.
class ZEKNET_API UdpReliableConnection : public UdpServer::UdpConnection {
 public:
  /// The data that one package carries at most.
  static constexpr int kMaxData = 1298;

  class Package;

  static Handle<UdpReliableConnection> createInstance();

  /// Sends new packages, those that the peer misses, and a control package when one is due.
  void onTick(unsigned int elapsedMs) override;

  /// Bytes that have arrived in order; -1 when unbound.
  int receive(void* buffer, int size) override;

  /// Takes all the bytes, which leave on the next tick; -1 when unbound.
  int send(const void* data, int size) override;

  /// Drops whatever waits in either direction.
  void close() override;

  void onReceive() override;

  /// The bytes that `receive` would give now.
  virtual int available() const;

 protected:
  UdpReliableConnection();
  ~UdpReliableConnection() override;

 private:
  using Table = std::map<std::uint8_t, Handle<Package>>;
  /// Packages sent and not yet acknowledged, at most this many.
  static constexpr int kInFlight = 32;

  bool send(Package* package);
  /// The package sent under that number and not yet acknowledged, or null.
  Package* findSent(std::uint8_t number) const;
  void cleanSendPackages();
  void resetLostPackages();
  /// Whether the acknowledgement is of packages that were never sent.
  bool acknowledgesUnsent(std::uint8_t ack) const;
  void takeAcknowledgement(std::uint8_t ack);
  /// Moves the next expected number past the package and hands its data on; false when the stream
  /// took less.
  bool deliver(const Package& package);
  /// Whether a package that the peer built at that tick is older than any in the window can be.
  bool isFromAnEarlierRound(std::uint32_t tick) const;
  /// Whether packages wait for an acknowledgement that has not come for too long.
  bool hasStalled(unsigned int elapsedMs);
  void clear();
  /// A package with a new package's head, from those kept for later when there are any.
  Handle<Package> takePackage();
  /// Keeps a package that nobody else holds for later, so that a stream of them allocates none.
  void recycle(Handle<Package>&& package);

  std::uint8_t nextSend_ = 0;
  /// What was sent and waits for its acknowledgement, by number modulo the window: the numbers in
  /// flight are a run no longer than the window, from the oldest that was not acknowledged.
  std::array<Handle<Package>, kInFlight> sent_;
  int sentCount_ = 0;
  Handle<MemoryStream> sendStream_;
  std::uint8_t nextExpected_ = 0;
  Table receiveTable_;
  Handle<MemoryStream> receiveStream_;
  std::uint8_t sendEpoch_ = 0;
  std::uint8_t receiveEpoch_ = 0;
  std::set<std::uint8_t> lost_;
  std::vector<std::uint8_t> peerLost_;
  bool ackChanged_ = false;
  std::uint8_t peerAck_ = 0;
  bool replyNow_ = false;
  unsigned int idleMs_ = 0;
  bool ackPending_ = false;
  bool lostChanged_ = false;
  std::uint8_t lastReceived_ = 0;
  std::optional<std::uint32_t> newestTick_;
  unsigned int stalledMs_ = 0;
  /// How long packages have waited for the acknowledgement to move, or for an answer to a request.
  unsigned int unansweredMs_ = 0;
  /// The peer's tick in the data package last taken under each number.
  std::array<std::uint32_t, 128> receivedTick_{};
  /// How many packages have been delivered, up to a window.
  int delivered_ = 0;
  /// Packages to fill again, no more than a window of them.
  std::vector<Handle<Package>> spare_;
};

/// The bytes of one package of a reliable connection: a byte with the control flag and the
/// sequence number, a byte with the number expected next, a word with the epoch, the reply flag and
/// the data size, 32 bytes of numbers that the sender misses, and the data.
class ZEKNET_API UdpReliableConnection::Package : public virtual Unknown {
 public:
  static constexpr int kHeadSize = 36;
  /// Room for the largest package, with a little to spare.
  static constexpr int kCapacity = 1340;

  /// A package of zero bytes.
  static Handle<Package> createInstance();

  std::uint8_t* getBuffer() { return bytes_.data(); }
  const std::uint8_t* getBuffer() const { return bytes_.data(); }

  int getEpoch() const { return word() & 0x0F; }
  bool isReply() const { return (word() & kReplyFlag) != 0; }
  /// What the package says that it carries, valid or not.
  int getDataSize() const { return word() >> 5; }
  int getPackageSize() const { return kHeadSize + getDataSize(); }
  bool isValid() const { return getDataSize() <= kMaxData; }

  void setEpoch(int epoch) { setWord(epoch, isReply(), getDataSize()); }
  void setReply(bool reply) { setWord(getEpoch(), reply, getDataSize()); }
  void setDataSize(int size) { setWord(getEpoch(), isReply(), size); }

 protected:
  Package() = default;

 private:
  static constexpr std::uint16_t kReplyFlag = 0x10;

  std::uint16_t word() const { return static_cast<std::uint16_t>(bytes_[2] | bytes_[3] << 8); }
  void setWord(int epoch, bool reply, int size) {
    const unsigned int value =
        static_cast<unsigned int>(size) << 5 | (reply ? kReplyFlag : 0) | (epoch & 0x0F);
    bytes_[2] = static_cast<std::uint8_t>(value);
    bytes_[3] = static_cast<std::uint8_t>(value >> 8);
  }

  std::array<std::uint8_t, kCapacity> bytes_{};
};

}  // namespace zek
