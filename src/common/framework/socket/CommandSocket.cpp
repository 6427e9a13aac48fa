#include "zek/common/framework/CommandSocket.h"

#include <algorithm>
#include <atomic>
#include <charconv>
#include <cstring>
#include <limits>
#include <memory>
#include <optional>
#include <string>

#include "UnfinishedPacket.h"
#include "framework/command/AnalyseReceived.h"
#include "framework/packager/PackageHeader.h"
#include "framework/packager/PackageInPlace.h"
#include "platform/Bytes.h"
#include "platform/Environment.h"
#include "platform/Process.h"
#include "platform/Thread.h"
#include "zek/core/Log.h"
#include "zek/core/Thread.h"
#include "zek/core/Time.h"

using zek::Log;
using zek::wire::PackageHeader;

namespace {

constexpr unsigned int kDispatchBudgetMs = 100;

/// Payloads up to this size are copied behind their packet's head.
constexpr int kJoinedPayload = 256;

/// The relay commands carry a whole package, whose buffer may have 10 MiB; the 64 KiB beside it
/// hold the headers and every other field with room to spare.
constexpr int kDefaultPacketLimit = (10 << 20) + (64 << 10);
constexpr int kDefaultIdleSeconds = 60;
constexpr int kLongestIdleSeconds = std::numeric_limits<unsigned int>::max() / 1000;

/// What a 32-bit server can spare for the packets that are still arriving: room in memory for the
/// first part of thousands, and on disk for a hundred at the largest.
constexpr int kDefaultBufferMemory = 64 << 20;
constexpr int kDefaultBufferDisk = 1 << 30;

/// Once a packet of this size has been handled, the heap's free pages go back to the system.
constexpr int kLargePacket = 1 << 20;

/// A setting that holds a whole number from 1 to `largest`; none when it holds anything else.
std::optional<int> countSetting(const char* name, int byDefault, int largest) {
  const std::optional<std::string> text = platform::getEnvironment(name);
  if (!text) return byDefault;
  int value = 0;
  const char* const end = text->data() + text->size();
  const auto [stop, error] = std::from_chars(text->data(), end, value);
  if (text->empty() || error != std::errc() || stop != end || value < 1 || value > largest) {
    return std::nullopt;
  }
  return value;
}

/// The body of a complete packet, read from where it was kept while it arrived.
class KeptBody : public zek::Input {
 public:
  explicit KeptBody(zek::wire::UnfinishedPacket& body) : body_(body) {}

  int available() const override { return body_.unread(); }
  int peek(void* buffer, int size) const override { return body_.peekInMemory(buffer, size); }
  int read(void* buffer, int size) override { return body_.read(buffer, size); }

 private:
  zek::wire::UnfinishedPacket& body_;
};

/// Where a thread keeps the package that it lends to the commands that it sends, one at a time.
struct SparePackage : platform::ThreadOwned {
  /// Made for each loan, and gone once it ends.
  std::optional<CCmdPackager> package;
};

/// A fresh package of the calling thread's for as long as this lives; none while another send of
/// the thread holds it, as a host's handler may send from inside a send, or once the program ends.
class PackageLoan {
 public:
  PackageLoan() : spare_(forThisThread()) {
    if (spare_ && spare_->package) spare_ = nullptr;
    if (spare_) spare_->package.emplace();
  }
  PackageLoan(const PackageLoan&) = delete;
  PackageLoan& operator=(const PackageLoan&) = delete;
  /// What the package grew to goes at once, as it would from the stack.
  ~PackageLoan() {
    if (spare_) spare_->package.reset();
  }

  CCmdPackager* get() const { return spare_ ? &*spare_->package : nullptr; }

 private:
  static SparePackage* forThisThread() {
    static Spares spares;
    if (Spares::isGone) return nullptr;
    if (auto* spare = static_cast<SparePackage*>(spares.slot.get())) return spare;
    auto spare = std::make_unique<SparePackage>();
    if (!spares.slot.set(spare.get())) return nullptr;
    return spare.release();
  }

  /// Where each thread keeps its spare. Once it has gone, as the program ends, every command has a
  /// package on the stack again.
  struct Spares {
    ~Spares() { isGone = true; }
    static inline std::atomic<bool> isGone = false;
    platform::ThreadSlot slot;
  };

  SparePackage* spare_;
};

}  // namespace

zek::Handle<CCommandSocket> CCommandSocket::createInstance(CCmdAnalyserSocket* analyser) {
  return new CCommandSocket(analyser);
}

CCommandSocket::CCommandSocket(CCmdAnalyserSocket* analyser)
    : analyser_(analyser), body_(std::make_unique<zek::wire::UnfinishedPacket>()) {}

CCommandSocket::~CCommandSocket() {
  // The body that counts the frame goes first.
  scrambler().watchFrameSpace(nullptr);
}

std::optional<int> CCommandSocket::configuredPacketLimit() {
  return countSetting("ZEK_COMMAND_PACKET_LIMIT", kDefaultPacketLimit,
                      std::numeric_limits<int>::max());
}

std::optional<unsigned int> CCommandSocket::configuredIdleLimitMs() {
  const std::optional<int> seconds =
      countSetting("ZEK_COMMAND_IDLE_SECONDS", kDefaultIdleSeconds, kLongestIdleSeconds);
  if (!seconds) return std::nullopt;
  return static_cast<unsigned int>(*seconds) * 1000;
}

std::optional<int> CCommandSocket::configuredBufferMemory() {
  return countSetting("ZEK_COMMAND_BUFFER_MEMORY", kDefaultBufferMemory,
                      std::numeric_limits<int>::max());
}

std::optional<int> CCommandSocket::configuredBufferDisk() {
  return countSetting("ZEK_COMMAND_BUFFER_DISK", kDefaultBufferDisk,
                      std::numeric_limits<int>::max());
}

void CCommandSocket::shareLimits(int packetLimit, std::shared_ptr<zek::wire::PacketBudget> budget) {
  packetLimit_ = packetLimit;
  body_->share(std::move(budget), [this](std::int64_t bound, bool inMemory) {
    dropForBudget(bound, inMemory);
    // Another connection needs the room now, and this one ends: its frame goes at once.
    scrambler().reset();
  });
  scrambler().watchFrameSpace([this](int bytes) {
    if (body_->holdFrame(bytes)) return true;
    dropForBudget(body_->refusal().bound, body_->refusal().inMemory);
    return false;
  });
}

void CCommandSocket::closeWhenQuietFor(unsigned int ms) {
  quietLimitMs_ = ms;
  quietSince_ = zek::getTimeTick();
}

std::optional<unsigned int> CCommandSocket::quietMsLeft(unsigned int now) const {
  if (!isTimedForQuiet()) return std::nullopt;
  if (hasOutputWaiting()) return quietLimitMs_;
  const unsigned int quiet = now - quietSince_;
  return quiet < quietLimitMs_ ? quietLimitMs_ - quiet : 0;
}

bool CCommandSocket::isTimedForQuiet() const {
  return quietLimitMs_ != 0 && (!hasCompletedPacket_ || isInsidePacket());
}

bool CCommandSocket::isInsidePacket() const {
  return headerBytes_ > 0 || body_->isStarted() || scrambler().isInsideFrame();
}

bool CCommandSocket::hasWorkNextTick() const {
  const ConnectionState state = getConnectionState();
  return state == Connecting || (state == Connected && (!receiveMayBlock() || dispatchCut_));
}

bool CCommandSocket::send(const CCmdHead& command) {
  if constexpr (platform::kProbesLargeFrames) {
    if (const PackageLoan loan; CCmdPackager* const package = loan.get()) {
      return sendCommand(command, *package);
    }
    return sendFromStack(command);
  }
  CCmdPackager package;
  return sendCommand(command, package);
}

/// Kept out of `send`, so that the frame of a send with a spare package holds no package.
[[gnu::noinline]] bool CCommandSocket::sendFromStack(const CCmdHead& command) {
  CCmdPackager package;
  return sendCommand(command, package);
}

bool CCommandSocket::sendCommand(const CCmdHead& command, CCmdPackager& package) {
  if (broken_ || !command.Write(&package)) {
    Log::error(L"Command Package Error:%d", command.GetID());
    return false;
  }
  return sendPackage(package, &package);
}

bool CCommandSocket::send(const CCmdPackager& package) {
  return sendPackage(package, nullptr);
}

bool CCommandSocket::sendPackage(const CCmdPackager& package, CCmdPackager* own) {
  if (isInvalid() || broken_) return false;
  if (zek::Thread::getCurrentThreadId() != getRunThreadId()) {
    Log::error(L"Command Send Error:0x%x, Invoke on Wrong Thread", package.GetCmdID());
    return false;
  }
  OnCmdSend(package.GetDataSize());
  if (writePacket(package, own)) return true;

  broken_ = true;
  Log::error(L"Error while writing data to network:%s", getPeerName().getBuffer());
  return false;
}

/// The packet's length is known beforehand, so the package needs no copy on its way to the stream;
/// a small one goes with its length and header in one write, since a write costs more than a copy.
/// In front of a package of our own they go where they are written from, and the payload stays.
bool CCommandSocket::writePacket(const CCmdPackager& package, CCmdPackager* own) {
  const auto writeWhole = [this](const void* bytes, int size) {
    return size == 0 || write(bytes, size) == size;
  };
  static_assert(zek::PacketReader::kHeaderSize + PackageHeader::kLargest <=
                CCmdPackager::kHeadRoom);
  const int size = package.GetDataSize();
  if (own && size <= kJoinedPayload) {
    const int headSize = zek::PacketReader::kHeaderSize + PackageHeader::StreamSize(package);
    if (std::uint8_t* const start = own->RoomBefore(headSize)) {
      platform::storeLittle<std::int32_t>(start, headSize - zek::PacketReader::kHeaderSize + size);
      PackageHeader::Store(package, PackageHeader::Form::kStream,
                           start + zek::PacketReader::kHeaderSize);
      return writeWhole(start, headSize + size);
    }
  }
  std::uint8_t head[zek::PacketReader::kHeaderSize + PackageHeader::kLargest + kJoinedPayload];
  std::uint8_t* const end = PackageHeader::Store(package, PackageHeader::Form::kStream,
                                                 head + zek::PacketReader::kHeaderSize);
  const int headSize = static_cast<int>(end - head);
  platform::storeLittle<std::int32_t>(head, headSize - zek::PacketReader::kHeaderSize + size);
  if (size <= kJoinedPayload) {
    std::memcpy(end, package.GetBuffer(), size);
    return writeWhole(head, headSize + size);
  }
  return writeWhole(head, headSize) && writeWhole(package.GetBuffer(), size);
}

void CCommandSocket::onTick(unsigned int elapsedMs) {
  if (isInvalid()) return;
  const bool hadOutputWaiting = hasOutputWaiting();
  // A socket that its last read found empty most likely has nothing new either: what waits goes
  // first, so that the peer does not wait for that read to come back before it has the request.
  // Where bytes are expected, the replies that they bring go out with it in one send, afterwards;
  // and where the last send came up short, the one after the reading asks whether it may go.
  // A send that fails here is met again after the reading, which still hands out what came before.
  if (hadOutputWaiting && receiveMayBlock() && !sendMayBlock() && !scrambler().hasInputLeft()) {
    holdSendFailures(true);
    sendWaiting();
    holdSendFailures(false);
  }
  dispatchPackets();
  // A connected stream with nothing waiting to go would find nothing to do in its own tick, as in
  // most ticks: those that find nothing, and those whose handlers send nothing back.
  const bool isConnected = getConnectionState() == Connected;
  if (hasOutputWaiting() || broken_ || !isConnected) TcpStream::onTick(elapsedMs);
  noteProgress(hadOutputWaiting);
  // The clock is read only for a connection that its quiet time may close.
  if (!broken_ && isTimedForQuiet() && quietMsLeft(zek::getTimeTick()) == 0u) closeForQuiet();
  const bool isAlive = getConnectionState() == Connecting || getConnectionState() == Connected;
  if ((!isAlive || broken_) && !isInvalid()) close();
}

/// Bytes that arrive count for a packet that has begun, not for the first one: that must be whole
/// within the time, however slowly it comes. Only a socket with a quiet time reads the clock.
void CCommandSocket::noteProgress(bool hadOutputWaiting) {
  const std::uint64_t received = scrambler().bytesReceived();
  const bool hasArrived = std::exchange(bytesSeen_, received) != received;
  if (quietLimitMs_ == 0) return;
  if (hadOutputWaiting || hasOutputWaiting() || (hasCompletedPacket_ && hasArrived)) {
    quietSince_ = zek::getTimeTick();
  }
}

void CCommandSocket::closeForQuiet() {
  if (hasCompletedPacket_) {
    Log::warning(L"Closing %s, whose packet had no byte for %u ms", getPeerName().getBuffer(),
                 quietLimitMs_);
  } else {
    Log::warning(L"Closing %s, which completed no packet in its first %u ms",
                 getPeerName().getBuffer(), quietLimitMs_);
  }
  broken_ = true;
}

void CCommandSocket::dropForBudget(std::int64_t bound, bool inMemory) {
  Log::warning(
      L"Closing %s, whose unfinished packet is the largest, to keep what all connections "
      L"hold of theirs within %lld bytes %s",
      getPeerName().getBuffer(), static_cast<long long>(bound),
      inMemory ? L"in memory" : L"on disk");
  headerBytes_ = 0;
  broken_ = true;
  // Its own tick closes it.
  wakePoller();
}

/// A read that came back short found the socket empty; what arrives since waits for the next tick
/// rather than cost a call that finds nothing.
[[gnu::always_inline]] inline bool CCommandSocket::isDrainedForTick() const {
  return receiveMayBlock() && !scrambler().hasInputLeft();
}

// Inlined into the tick, since it holds the read that waits on the system: a frame that waits over
// a system call costs a mispredicted return after it.
[[gnu::always_inline]] inline void CCommandSocket::dispatchPackets() {
  dispatchCut_ = false;
  if (getConnectionState() != Connected || broken_) return;
  const std::span<const std::uint8_t> frame = scrambler().peekFrame();
  if (frame.empty()) {
    // Nothing has arrived, the commonest case, or the link failed, or a frame was damaged.
    broken_ = hasScramblerError();
    return;
  }
  dispatchFrames(frame);
}

/// Handles the packets of `frame` and of those that follow. All of them are read into one package,
/// which is large, and so is set up once for a tick that finds bytes rather than once a packet,
/// and not at all for a tick that finds none.
void CCommandSocket::dispatchFrames(std::span<const std::uint8_t> frame) {
  // Reading the clock costs about as much as a small command, so a long run of packets reads it
  // every few of them: the budget is coarse. It is read after the first, second, fourth and eighth
  // too, so that a slow handler ends the tick soon after it. The tick's start is read before the
  // first handler after which another packet may follow: a tick whose short read brought a single
  // packet reads no clock at all.
  constexpr int kPacketsPerClockRead = 16;
  CCmdPackager package;
  std::optional<unsigned int> start, now;
  int dispatched = 0;
  bool isClockDue = false;
  for (;;) {
    bool isComplete = dispatchInPlace(frame, package, start);
    if (!isComplete) {
      if (!start) start = zek::getTimeTick();
      if (!takePart(frame, isComplete, package)) {
        broken_ = true;
        return;
      }
    }
    if (isComplete) {
      hasCompletedPacket_ = true;
      ++dispatched;
      isClockDue |= dispatched < kPacketsPerClockRead ? (dispatched & (dispatched - 1)) == 0
                                                      : dispatched % kPacketsPerClockRead == 0;
    }
    if (getConnectionState() != Connected || broken_) return;
    if (isDrainedForTick()) return;
    if (std::exchange(isClockDue, false) || !now) now = zek::getTimeTick();
    // Should a packet that looked like the tick's last not be, the budget counts from here.
    if (!start) start = now;
    if (*now - *start >= kDispatchBudgetMs) {
      dispatchCut_ = true;
      return;
    }
    frame = scrambler().peekFrame();
    if (frame.empty()) {
      broken_ = hasScramblerError();
      return;
    }
  }
}

/// Nearly every packet lies whole in a frame, and is taken from there with no copy between. Inlined
/// into the loop over packets, which calls it for each. `start` is read before the handler unless
/// the packet is the tick's last.
[[gnu::always_inline]] inline bool CCommandSocket::dispatchInPlace(
    std::span<const std::uint8_t> frame, CCmdPackager& package,
    std::optional<unsigned int>& start) {
  constexpr int kHeaderSize = zek::PacketReader::kHeaderSize;
  if (headerBytes_ > 0 || body_->isStarted() || frame.size() < kHeaderSize) return false;
  const std::int32_t size = platform::loadLittle<std::int32_t>(frame.data());
  if (size <= 0 || size > *packetLimit_ || frame.size() - kHeaderSize < std::size_t(size))
    return false;
  const bool received = analyser_ && package.Receive(frame.subspan(kHeaderSize, size));
  // Consumed before it is handled, since a handler may use the socket.
  scrambler().skip(kHeaderSize + size);
  if (!start && !isDrainedForTick()) start = zek::getTimeTick();
  handOver(package, received);
  return true;
}

/// Gives a package that was read to the analyser. The package then serves the next packet, as a
/// new one would: a payload that grew beyond its block, here or in a handler, gives its memory
/// back. Inlined, as the analyser's routing is, into the reading of packets.
[[gnu::always_inline]] inline void CCommandSocket::handOver(CCmdPackager& package, bool received) {
  if (analyser_) analyser_->AnalyseReceived(this, package, received);
  if (package.IsOnHeap()) package.Shrink();
}

/// Keeps the bytes of `frame` that belong to the current packet; false when the connection must
/// end for them.
bool CCommandSocket::takePart(std::span<const std::uint8_t> frame, bool& isComplete,
                              CCmdPackager& package) {
  constexpr int kHeaderSize = zek::PacketReader::kHeaderSize;
  int used = 0;
  if (!body_->isStarted()) {
    used = std::min(kHeaderSize - headerBytes_, static_cast<int>(frame.size()));
    std::copy_n(frame.data(), used, header_ + headerBytes_);
    headerBytes_ += used;
    if (headerBytes_ == kHeaderSize && !startBody()) return false;
    if (!body_->isStarted()) {
      // An empty packet yields nothing.
      scrambler().skip(used);
      return true;
    }
  }
  const int count = std::min(body_->missing(), static_cast<int>(frame.size()) - used);
  const bool isKept = body_->append(frame.data() + used, count);
  scrambler().skip(used + count);
  if (!isKept) {
    const auto& refusal = body_->refusal();
    if (refusal.bound > 0) dropForBudget(refusal.bound, refusal.inMemory);
    return false;
  }
  if (body_->missing() > 0) return true;
  dispatchUnfinished(package);
  isComplete = true;
  return true;
}

bool CCommandSocket::startBody() {
  const std::int32_t size = platform::loadLittle<std::int32_t>(header_);
  headerBytes_ = 0;
  if (size == 0) return true;
  if (size < 0) return false;
  if (size > *packetLimit_) {
    // Logged here, once: the connection ends for it.
    Log::warning(L"Refused a packet of %d bytes, over the limit of %d", size, *packetLimit_);
    return false;
  }
  if (body_->start(size)) return true;
  dropForBudget(body_->refusal().bound, body_->refusal().inMemory);
  return false;
}

void CCommandSocket::dispatchUnfinished(CCmdPackager& package) {
  const bool isLarge = body_->size() >= kLargePacket;
  bool received = false;
  {
    zek::InputStream packet(new KeptBody(*body_));
    received = analyser_ && package.Receive(packet);
  }
  body_->drop();
  handOver(package, received);
  if (isLarge) platform::returnFreeMemory();
}

bool CCommandSocket::attach(unsigned int handle) {
  // A server's connections take the limit that it read when it started listening.
  if (!packetLimit_) packetLimit_ = configuredPacketLimit();
  if (!packetLimit_) {
    Log::error(L"ZEK_COMMAND_PACKET_LIMIT must be a whole number of bytes from 1 to 2147483647.");
    return false;
  }
  if (!TcpStream::attach(handle)) return false;
  quietSince_ = zek::getTimeTick();
  hasCompletedPacket_ = false;
  bytesSeen_ = 0;
  broken_ = false;
  return true;
}

void CCommandSocket::close() {
  headerBytes_ = 0;
  body_->drop();
  broken_ = false;
  TcpStream::close();
}

const wchar_t* CCommandSocket::getClassTimestamp() const {
  return L"Mon Dec  9 15:18:50 2019";
}

void CCommandSocket::OnCmdSend(int) {}

void CCommandSocket::OnCmdRecv(int) {}
