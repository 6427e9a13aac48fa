#include "zek/net/TcpStream.h"

#include <algorithm>
#include <climits>
#include <cstring>
#include <utility>

#include "platform/Bytes.h"
#include "platform/Process.h"
#include "zek/core/Log.h"

namespace zek {

Handle<TcpStream> TcpStream::createInstance() {
  return new TcpStream;
}

TcpStream::TcpStream() : writeCache_(MemoryStream::createInstance()) {}

TcpStream::~TcpStream() {
  if (!isInvalid()) TcpStream::close();
}

void TcpStream::onTick(unsigned int elapsedMs) {
  flush();
  TcpSecureConnection::onTick(elapsedMs);
}

bool TcpStream::attach(unsigned int handle) {
  return TcpConnection::attach(handle);
}

void TcpStream::close() {
  // A poller may not have seen the socket yet, and this is the last chance to send.
  if (sendBufferSent_ < sendBufferUsed_ || writeCache_->available() > 0) pollForSending();
  flush();
  writeCache_ = MemoryStream::createInstance();
  isCaching_ = false;
  sendBufferSent_ = sendBufferUsed_ = 0;
  sendBuffer_.release();
  TcpSecureConnection::close();
}

int TcpStream::send(const void* data, int length) {
  if (isInvalid()) return -1;
  const int cached = writeCache_->available();
  if (length <= 0 || cached < 0) return 0;
  wakePoller();
  if (cached > 0) return writeToCache(data, length);

  const int copied = std::min(length, kSendBufferSize - sendBufferUsed_);
  if (!sendBuffer_.isHeld() && sendBufferUsed_ + copied > kSmallSend) {
    std::memcpy(sendBuffer_.get(), sendHead_, sendBufferUsed_);
  }
  platform::copyFew(sendBytes() + sendBufferUsed_, static_cast<const std::uint8_t*>(data), copied);
  sendBufferUsed_ += copied;
  if (copied == length) return copied;

  const int rest = writeToCache(static_cast<const std::uint8_t*>(data) + copied, length - copied);
  return copied > 0 ? copied + std::max(rest, 0) : rest;
}

int TcpStream::available() const {
  return isInvalid() ? -1 : INT_MAX;
}

int TcpStream::peek(void* /*buffer*/, int /*size*/) const {
  return isInvalid() ? -1 : 0;
}

int TcpStream::read(void* buffer, int size) {
  return receive(buffer, size);
}

int TcpStream::write(const void* data, int length) {
  return send(data, length);
}

int TcpStream::flush() {
  if (isInvalid()) return -1;
  handOver(false);
  return 0;
}

void TcpStream::sendWaiting() {
  const bool isConnected = getConnectionState() == Connected;
  if (!handOver(isConnected) && isConnected) scrambler().flush();
}

/// The scrambler's flush that follows the last bytes handed over may come with them, which lets
/// them leave from the send buffer without being gathered in the scrambler first.
bool TcpStream::handOver(bool thenFlush) {
  if (isInvalid()) return false;
  bool hasFlushed = false;
  for (;;) {
    if (sendBufferSent_ == sendBufferUsed_) {
      // All of the send buffer has gone: the cache refills it. A read that fails leaves the cache
      // to the next flush.
      sendBufferSent_ = sendBufferUsed_ = 0;
      if (!isCaching_) break;
      sendBufferUsed_ = std::max(0, writeCache_->read(sendBuffer_.get(), kSendBufferSize));
      isCaching_ = writeCache_->available() > 0;
      if (sendBufferUsed_ == 0) break;
    }
    // Nothing follows these bytes unless the cache may hold more.
    hasFlushed = thenFlush && !isCaching_;
    const std::uint8_t* const bytes = sendBytes() + sendBufferSent_;
    const int size = sendBufferUsed_ - sendBufferSent_;
    // A connection outlives an unreachable host, so bytes taken before a failure count as sent.
    sendBufferSent_ +=
        (hasFlushed ? scrambler().offerAndFlush(bytes, size) : scrambler().offer(bytes, size))
            .count;
    if (sendBufferSent_ < sendBufferUsed_) break;
  }
  if (sendBufferUsed_ == 0) sendBuffer_.release();
  if (hasCachedMuch_ && writeCache_->available() == 0) {
    hasCachedMuch_ = false;
    platform::returnFreeMemory();
  }
  return hasFlushed;
}

int TcpStream::writeToCache(const void* data, int length) {
  const int count = writeCache_->write(data, length);
  isCaching_ = true;
  // Once that much has gone, the heap hands its free pages back.
  if (writeCache_->available() >= kMuchCached) hasCachedMuch_ = true;
  if (count != length) Log::error(L"Write cache error! (%s)", getPeerName().getBuffer());
  return count;
}

}  // namespace zek
