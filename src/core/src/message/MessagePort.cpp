#include "zek/core/MessagePort.h"

#include <algorithm>
#include <deque>
#include <limits>
#include <string>
#include <string_view>
#include <utility>

#include "zek/core/Exception.h"
#include "zek/core/MemoryStream.h"
#include "zek/core/Time.h"

namespace zek {
namespace {

/// The bytes of one message on its way into a queue. Most messages fit the buffer inside it, so
/// that a push allocates nothing for them; a larger one moves to a string.
struct Draft final : Output {
  static constexpr int kUsualSize = 128;

  int write(const void* buffer, int size) override {
    if (size < 0 || size > std::numeric_limits<int>::max() - size_) return -1;
    const char* const from = static_cast<const char*>(buffer);
    if (large_.empty() && size <= kUsualSize - size_) {
      std::copy_n(from, size, usual_ + size_);
    } else {
      if (large_.empty()) large_.assign(usual_, size_);
      large_.append(from, size);
    }
    size_ += size;
    return size;
  }

  std::string_view bytes() const {
    return large_.empty() ? std::string_view(usual_, size_) : std::string_view(large_);
  }

 private:
  char usual_[kUsualSize];
  /// Holds every byte once they outgrow `usual_`.
  std::string large_;
  int size_ = 0;
};

}  // namespace

/// The stream forms of message handles, back to back. As an input it ends where the current message
/// does, so that one which is read wrongly cannot damage the next.
class MessagePort::Queue final : public Input {
 public:
  bool hasNext() const { return !entries_.empty(); }

  /// Queues nothing when it throws: what was written of a message that did not fit is skipped.
  void append(std::string_view message) {
    const int size = static_cast<int>(message.size());
    if (size > std::numeric_limits<int>::max() - bytes_->available()) throw refused();
    entries_.push_back({unwritten_, size});
    const int written = std::max(bytes_->write(message.data(), size), 0);
    if (written != size) {
      entries_.pop_back();
      unwritten_ += written;
      throw refused();
    }
    unwritten_ = 0;
  }

  /// Drops what is left of the current message.
  void moveToNext() {
    skipRest();
    const Entry entry = entries_.front();
    entries_.pop_front();
    left_ = entry.skipped;
    skipRest();
    left_ = entry.size;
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
  /// A message, after the bytes of those before it that were not written whole.
  struct Entry {
    int skipped;
    int size;
  };

  static Exception refused() {
    return Exception(L"OutputStream& operator <<(OutputStream &,InputStream &)");
  }

  void skipRest() {
    char block[256];
    while (read(block, sizeof block) > 0) continue;
  }

  Handle<MemoryStream> bytes_ = MemoryStream::createInstance();
  std::deque<Entry> entries_;
  /// The bytes of messages not written whole since the last one that was.
  int unwritten_ = 0;
  int left_ = 0;
};

MessagePort::MessagePort() : incoming_(new Queue), outgoing_(new Queue), reader_(outgoing_.get()) {}

MessagePort::~MessagePort() = default;

bool MessagePort::pushMessage(const Handle<Message>& message) {
  try {
    // The message's own code runs outside the lock, and a failure in it queues nothing. The stream
    // holds the draft until the end.
    Draft* const draft = new Draft;
    OutputStream stream(draft);
    stream << message;

    const std::lock_guard guard(pushLock_);
    incoming_->append(draft->bytes());
    return true;
  } catch (const Exception& error) {
    error.report();
    return false;
  }
}

Handle<Message> MessagePort::popMessage() {
  const MutexGuard guard(popLock_);
  return nextMessage();
}

Handle<Message> MessagePort::nextMessage() {
  try {
    if (!outgoing_->hasNext()) {
      const std::lock_guard pushGuard(pushLock_);
      if (!incoming_->hasNext()) return nullptr;
      std::swap(incoming_, outgoing_);
      reader_.attach(outgoing_.get());
    }

    outgoing_->moveToNext();
    Handle<Message> message;
    reader_ >> message;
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
      const Handle<Message> message = nextMessage();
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
