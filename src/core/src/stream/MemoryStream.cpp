#include "zek/core/MemoryStream.h"

#include <algorithm>
#include <atomic>
#include <cstring>
#include <limits>
#include <mutex>
#include <new>
#include <utility>

#include "SpillFile.h"
#include "src/stream/BlockCopy.h"
#include "zek/core/Buffer.h"
#include "zek/core/Log.h"

namespace zek {
namespace {

constexpr int kCacheSize = SpilledBlock::kSize;
constexpr std::size_t kMemoryCacheLimit = 2560;
constexpr std::size_t kSpareLimit = 512;
/// Spares kept however few caches are in use, for the stream that writes and reads in turn.
constexpr std::size_t kSpareFloor = 16;

}  // namespace

/// A piece of the stream in memory, with the pieces on disk that come just before it.
struct MemoryStream::Cache {
  // Written out so that the bytes are not zeroed.
  Cache() { live.fetch_add(1, std::memory_order_relaxed); }
  Cache(const Cache&) = delete;
  Cache& operator=(const Cache&) = delete;
  ~Cache() { live.fetch_sub(1, std::memory_order_relaxed); }

  /// The caches that exist, spares included.
  static inline std::atomic<std::size_t> live = 0;

  int unread() const { return end - begin; }

  std::list<SpilledBlock> spilled;
  int begin = 0;
  int end = 0;
  std::uint8_t bytes[kCacheSize];
};

/// Emptied caches, kept for any stream. The heap would hand their pages back to the system, and
/// fetching those again costs several times as much as filling them. No more are kept than streams
/// hold, so that what a crowd of streams took goes back once they have gone.
class MemoryStream::Spares {
 public:
  /// Never destroyed, since a static stream may still be in use at exit.
  static Spares& instance() {
    static Spares& spares = *new Spares;
    return spares;
  }

  /// Adds an empty cache to the end of `caches`.
  void giveTo(std::list<Cache>& caches) {
    const std::lock_guard lock(mutex_);
    if (caches_.empty()) caches_.emplace_back();
    caches.splice(caches.end(), caches_, caches_.begin());
  }

  /// Removes the first of `caches`, which has been read to its end.
  void takeFrom(std::list<Cache>& caches) {
    caches.front().begin = caches.front().end = 0;
    const std::lock_guard lock(mutex_);
    caches_.splice(caches_.begin(), caches, caches.begin());
    trimLocked();
  }

  /// Lets go of what is more than the streams now hold.
  void trim() {
    const std::lock_guard lock(mutex_);
    trimLocked();
  }

 private:
  void trimLocked() {
    const std::size_t live = Cache::live.load(std::memory_order_relaxed);
    const std::size_t inUse = live > caches_.size() ? live - caches_.size() : 0;
    const std::size_t kept = std::min(kSpareLimit, std::max(kSpareFloor, inUse));
    while (caches_.size() > kept) caches_.pop_back();
  }

  std::mutex mutex_;
  std::list<Cache> caches_;
};

ZEK_DEFINE_CLASS(MemoryStream)

Handle<MemoryStream> MemoryStream::createInstance(int) {
  return createInstance();
}

MemoryStream::MemoryStream() = default;

MemoryStream::~MemoryStream() {
  clear();
}

MemoryStream::MemoryStream(const MemoryStream& other) : Unknown(), IO() {
  *this = other;
}

MemoryStream& MemoryStream::operator=(const MemoryStream& other) {
  Buffer bytes(other.available());
  const int size = other.peek(bytes, bytes.getBufferSize());
  clear();
  write(bytes, size);
  return *this;
}

Handle<MemoryStream> MemoryStream::clone() const {
  return Unknown::clone();
}

void MemoryStream::clear() {
  available_ = 0;
  if (caches_.empty()) return;
  caches_.clear();
  Spares::instance().trim();
}

int MemoryStream::peek(void* buffer, int size) const {
  auto* out = static_cast<std::uint8_t*>(buffer);
  int total = 0;
  for (auto cache = caches_.begin(); cache != caches_.end() && total < size; ++cache) {
    for (auto block = cache->spilled.begin(); block != cache->spilled.end() && total < size;
         ++block) {
      const int count = std::min(size - total, kCacheSize);
      if (!block->load(out + total, count)) return total > 0 ? total : -1;
      total += count;
    }
    const int count = std::min(size - total, cache->unread());
    copyBytes(out + total, cache->bytes + cache->begin, count);
    total += count;
  }
  return total;
}

int MemoryStream::read(void* buffer, int size) {
  int total = 0;
  while (total < size && available_ > 0) {
    if (!caches_.front().spilled.empty() && !bringBackFirstSlot()) {
      if (total > 0) break;
      Log::error(L"Read cache error!");
      return -1;
    }
    Cache& cache = caches_.front();
    const int count = std::min(size - total, cache.unread());
    copyBytes(static_cast<std::uint8_t*>(buffer) + total, cache.bytes + cache.begin, count);
    cache.begin += count;
    available_ -= count;
    total += count;
    if (cache.unread() == 0) Spares::instance().takeFrom(caches_);
  }
  return total;
}

bool MemoryStream::bringBackFirstSlot() {
  std::list<SpilledBlock>& spilled = caches_.front().spilled;
  std::list<Cache> loaded;
  try {
    loaded.emplace_back().end = kCacheSize;
  } catch (const std::bad_alloc&) {
    Log::warning(L"Create memory cache fail!");
    return false;
  }
  if (!spilled.front().load(loaded.front().bytes, kCacheSize)) return false;
  spilled.pop_front();
  caches_.splice(caches_.begin(), loaded);
  return true;
}

int MemoryStream::write(const void* buffer, int size) {
  int total = 0;
  while (total < size) {
    const int countable = std::numeric_limits<int>::max() - available_;
    if (countable == 0) Log::error(L"Write cache error!");
    if (countable == 0 || !makeRoom()) return total > 0 ? total : -1;

    Cache& cache = caches_.back();
    const int count = std::min({size - total, kCacheSize - cache.end, countable});
    copyBytes(cache.bytes + cache.end, static_cast<const std::uint8_t*>(buffer) + total, count);
    cache.end += count;
    available_ += count;
    total += count;
  }
  return total;
}

/// Sees to it that the last cache can take a byte.
bool MemoryStream::makeRoom() {
  if (!caches_.empty() && caches_.back().end < kCacheSize) return true;
  try {
    std::optional<SpilledBlock> block = caches_.size() >= kMemoryCacheLimit
                                            ? SpilledBlock::store(caches_.back().bytes)
                                            : std::nullopt;
    if (!block) {
      Spares::instance().giveTo(caches_);
      return true;
    }
    caches_.back().spilled.push_back(std::move(*block));
    caches_.back().end = 0;
  } catch (const std::bad_alloc&) {
    Log::error(L"Create memory cache error!");
    return false;
  }
  // Once, since a stream that spills at all spills block after block.
  if (!std::exchange(hasSpilled_, true)) {
    Log::warning(L"MemoryStream writeToFileCache memCache size=%d", kCacheSize);
  }
  return true;
}

void MemoryStream::importFrom(InputStream& stream) {
  stream >> *this;
}

void MemoryStream::exportTo(OutputStream& stream) const {
  stream << *this;
}

InputStream& operator>>(InputStream& stream, MemoryStream& target) {
  target.clear();
  Buffer bytes;
  stream >> bytes;
  // The stream then holds less than was read, which its caller would not learn otherwise.
  if (target.write(bytes, bytes.getBufferSize()) != bytes.getBufferSize()) {
    throw Exception(L"TyIs& operator >>(TyIs &, MemoryStream &)");
  }
  return stream;
}

OutputStream& operator<<(OutputStream& stream, const MemoryStream& source) {
  const int size = source.available();
  Buffer bytes(size);
  if (bytes.getBufferSize() != size) throw Exception(L"Alloc memory error!");
  if (source.peek(bytes, size) != size) throw Exception(L"peek data error!");
  return stream << bytes;
}

}  // namespace zek
