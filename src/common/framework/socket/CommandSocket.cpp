#include "zek/common/framework/CommandSocket.h"

#include <algorithm>
#include <charconv>
#include <limits>
#include <string>

#include "framework/packager/PackageHeader.h"
#include "platform/Environment.h"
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

/// A socket's input without a reference to the socket, which its own reader would keep alive.
class BorrowedInput : public zek::Input {
 public:
  explicit BorrowedInput(Input& input) : input_(input) {}

  int available() const override { return input_.available(); }
  int peek(void* buffer, int size) const override { return input_.peek(buffer, size); }
  int read(void* buffer, int size) override { return input_.read(buffer, size); }

 private:
  Input& input_;
};

}  // namespace

zek::Handle<CCommandSocket> CCommandSocket::createInstance(CCmdAnalyserSocket* analyser) {
  return new CCommandSocket(analyser);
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

void CCommandSocket::closeWhenQuietFor(unsigned int ms) {
  quietLimitMs_ = ms;
  lastPacketTick_ = zek::getTimeTick();
}

std::optional<unsigned int> CCommandSocket::quietMsLeft(unsigned int now) const {
  if (quietLimitMs_ == 0) return std::nullopt;
  const unsigned int quiet = now - lastPacketTick_;
  return quiet < quietLimitMs_ ? quietLimitMs_ - quiet : 0;
}

bool CCommandSocket::hasWorkNextTick() const {
  const ConnectionState state = getConnectionState();
  return state == Connecting || (state == Connected && (!receiveMayBlock() || dispatchCut_));
}

bool CCommandSocket::send(const CCmdHead& command) {
  CCmdPackager package;
  if (broken_ || !command.Write(&package)) {
    Log::error(L"Command Package Error:%d", command.GetID());
    return false;
  }
  return send(package);
}

bool CCommandSocket::send(const CCmdPackager& package) {
  if (isInvalid() || broken_) return false;
  if (zek::Thread::getCurrentThreadId() != getRunThreadId()) {
    Log::error(L"Command Send Error:0x%x, Invoke on Wrong Thread", package.GetCmdID());
    return false;
  }
  OnCmdSend(package.GetDataSize());
  if (writePacket(package)) return true;

  broken_ = true;
  Log::error(L"Error while writing data to network:%s", getPeerName().getBuffer());
  return false;
}

/// The packet's length is known beforehand, so the package needs no copy on its way to the stream;
/// a small one goes with its length and header in one write, since a write costs more than a copy.
bool CCommandSocket::writePacket(const CCmdPackager& package) {
  const auto writeWhole = [this](const void* bytes, int size) {
    return size == 0 || write(bytes, size) == size;
  };
  const PackageHeader header(package, PackageHeader::Form::kStream);
  const int size = package.GetDataSize();
  std::uint8_t head[zek::PacketReader::kHeaderSize + PackageHeader::kLargest + kJoinedPayload];
  platform::storeLittle<std::int32_t>(head, header.GetSize() + size);
  std::uint8_t* const end =
      std::copy_n(header.GetBytes(), header.GetSize(), head + zek::PacketReader::kHeaderSize);
  if (size <= kJoinedPayload) {
    std::copy_n(package.GetBuffer(), size, end);
    return writeWhole(head, static_cast<int>(end - head) + size);
  }
  return writeWhole(head, static_cast<int>(end - head)) && writeWhole(package.GetBuffer(), size);
}

void CCommandSocket::onTick(unsigned int elapsedMs) {
  if (isInvalid()) return;
  dispatchPackets();
  if (quietLimitMs_ != 0 && !broken_ && zek::getTimeTick() - lastPacketTick_ >= quietLimitMs_) {
    Log::warning(L"Closing %s, which completed no packet in %u ms", getPeerName().getBuffer(),
                 quietLimitMs_);
    broken_ = true;
  }
  TcpStream::onTick(elapsedMs);
  const bool isAlive = getConnectionState() == Connecting || getConnectionState() == Connected;
  if ((!isAlive || broken_) && !isInvalid()) close();
}

void CCommandSocket::dispatchPackets() {
  // Reading the clock costs about as much as a small command, so it is read every few packets: the
  // budget is coarse, and a packet that completes in this call completes now for the idle limit.
  constexpr int kPacketsPerClockRead = 16;
  const unsigned int start = zek::getTimeTick();
  unsigned int now = start;
  int dispatched = 0;
  dispatchCut_ = false;
  while (getConnectionState() == Connected && !broken_) {
    if (now - start >= kDispatchBudgetMs) {
      dispatchCut_ = true;
      break;
    }
    const std::span<const std::uint8_t> frame = scrambler().peekFrame();
    if (frame.empty() && reader_.isBetweenPackets()) {
      // Nothing has arrived, or the link failed, or a frame was damaged.
      broken_ = hasScramblerError();
      break;
    }
    if (dispatchInPlace(frame)) {
      ++dispatched;
      if (dispatched % kPacketsPerClockRead == 0) now = zek::getTimeTick();
      continue;
    }
    zek::InputStream packet;
    const bool isSound = reader_.read(packet);
    if (packet.isNull()) {
      // To the reader, a damaged frame between two packets is only a pause.
      broken_ = !isSound || hasScramblerError();
      break;
    }
    ++dispatched;
    if (analyser_) analyser_->Analyse(this, packet);
    if (dispatched % kPacketsPerClockRead == 0) now = zek::getTimeTick();
  }
  if (dispatched > 0) lastPacketTick_ = zek::getTimeTick();
}

/// Nearly every packet lies whole in a frame, and is taken from there with no stream between.
bool CCommandSocket::dispatchInPlace(std::span<const std::uint8_t> frame) {
  const std::span<const std::uint8_t> body = reader_.wholePacket(frame);
  if (body.empty()) return false;
  // Consumed before it is handled, as the reader does, since a handler may use the socket.
  CCmdPackager package;
  const bool received = analyser_ && package.Receive(body);
  scrambler().skip(zek::PacketReader::kHeaderSize + static_cast<int>(body.size()));
  if (analyser_) analyser_->AnalyseReceived(this, package, received);
  return true;
}

bool CCommandSocket::attach(unsigned int handle) {
  const std::optional<int> packetLimit = configuredPacketLimit();
  if (!packetLimit) {
    Log::error(L"ZEK_COMMAND_PACKET_LIMIT must be a whole number of bytes from 1 to 2147483647.");
    return false;
  }
  if (!TcpStream::attach(handle)) return false;
  reader_.setSizeLimit(*packetLimit);
  reader_.attach(new BorrowedInput(*this));
  lastPacketTick_ = zek::getTimeTick();
  broken_ = false;
  return true;
}

void CCommandSocket::close() {
  reader_.detach();
  broken_ = false;
  TcpStream::close();
}

const wchar_t* CCommandSocket::getClassTimestamp() const {
  return L"Mon Dec  9 15:18:50 2019";
}

void CCommandSocket::OnCmdSend(int) {}

void CCommandSocket::OnCmdRecv(int) {}
