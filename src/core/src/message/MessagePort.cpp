#include "zek/core/MessagePort.h"

#include <algorithm>
#include <deque>
#include <utility>

#include "zek/core/Exception.h"
#include "zek/core/MemoryStream.h"
#include "zek/core/Time.h"

namespace zek {
namespace {

constexpr int kBlockSize = 4096;

}  // namespace

/// The stream forms of message handles, back to back. As an input it ends where the current message
/// does, so that one which is read wrongly cannot damage the next.
class MessagePort::Queue : public Input {
 public:
  bool hasNext() const { return !sizes_.empty(); }

  void append(Input& message) {
    int& size = sizes_.emplace_back(0);
    char block[kBlockSize];
    while (message.available() > 0) {
      const int count = message.read(block, kBlockSize);
      const int written = count > 0 ? bytes_->write(block, count) : 0;
      size += std::max(written, 0);
      if (written < std::max(count, 1)) {
        throw Exception(L"OutputStream& operator <<(OutputStream &,InputStream &)");
      }
    }
  }

  /// Drops what is left of the current message.
  void moveToNext() {
    char block[kBlockSize];
    while (read(block, kBlockSize) > 0) continue;
    left_ = sizes_.front();
    sizes_.pop_front();
  }

  int available() const override { return left_; }

  int peek(void* buffer, int size) const override {
    return bytes_->peek(buffer, std::min(size, left_));
  }

  int read(void* buffer, int size) override {
    const int count = left_ > 0 ? bytes_->read(buffer, std::min(size, left_)) : 0;
    left_ -= std::max(count, 0);
    return count;
  }

 private:
  Handle<MemoryStream> bytes_ = MemoryStream::createInstance();
  std::deque<int> sizes_;
  int left_ = 0;
};

MessagePort::MessagePort() : incoming_(new Queue), outgoing_(new Queue) {}

MessagePort::~MessagePort() = default;

bool MessagePort::pushMessage(const Handle<Message>& message) {
  try {
    // The message's own code runs outside the lock, and a failure in it queues nothing.
    const Handle<MemoryStream> bytes = MemoryStream::createInstance();
    OutputStream stream(bytes.get());
    stream << message;

    const std::lock_guard guard(pushLock_);
    incoming_->append(*bytes);
    return true;
  } catch (const Exception& error) {
    error.report();
    return false;
  }
}

Handle<Message> MessagePort::popMessage() {
  try {
    const MutexGuard guard(popLock_);
    if (!outgoing_->hasNext()) {
      const std::lock_guard pushGuard(pushLock_);
      if (!incoming_->hasNext()) return nullptr;
      std::swap(incoming_, outgoing_);
    }

    outgoing_->moveToNext();
    InputStream stream(outgoing_.get());
    Handle<Message> message;
    stream >> message;
    return message;
  } catch (const Exception& error) {
    error.report();
    return nullptr;
  }
}

int MessagePort::procMessage(unsigned int ms) {
  int count = 0;
  try {
    const MutexGuard guard(popLock_);
    const unsigned int start = getTimeTick();
    do {
      const Handle<Message> message = popMessage();
      if (!message) break;
      dispenser_.dispatchMessage(message);
      ++count;
    } while (getTimeTick() - start <= ms);
  } catch (const Exception& error) {
    error.report();
  }
  return count;
}

}  // namespace zek
