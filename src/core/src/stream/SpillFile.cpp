#include "SpillFile.h"

#include <cstdio>
#include <deque>
#include <limits>
#include <mutex>

#include "zek/core/Log.h"

namespace zek {

/// Shared with its blocks, since a static stream may outlive this library's own statics.
struct SpilledBlock::File {
  std::mutex lock;
  std::unique_ptr<std::FILE, int (*)(std::FILE*)> file{std::tmpfile(), std::fclose};
  int end = 0;
  std::deque<int> freeOffsets;

  bool seek(int offset) { return std::fseek(file.get(), offset, SEEK_SET) == 0; }
};

std::optional<SpilledBlock> SpilledBlock::store(const void* bytes) {
  static const auto shared = std::make_shared<File>();
  std::unique_lock guard(shared->lock);
  const bool reuses = !shared->freeOffsets.empty();
  if (!shared->file || (!reuses && shared->end > std::numeric_limits<int>::max() - kSize))
    return std::nullopt;

  const int offset = reuses ? shared->freeOffsets.front() : shared->end;
  if (!shared->seek(offset) || std::fwrite(bytes, 1, kSize, shared->file.get()) != kSize ||
      std::fflush(shared->file.get()) != 0) {
    // The log writes to a memory stream too.
    guard.unlock();
    Log::error(L"Write file cache error!");
    return std::nullopt;
  }
  if (reuses) {
    shared->freeOffsets.pop_front();
  } else {
    shared->end += kSize;
  }
  return SpilledBlock(shared, offset);
}

SpilledBlock::~SpilledBlock() {
  if (!file_) return;
  const std::lock_guard guard(file_->lock);
  file_->freeOffsets.push_back(offset_);
}

bool SpilledBlock::load(void* buffer, int size) const {
  const std::lock_guard guard(file_->lock);
  return file_->seek(offset_) &&
         static_cast<int>(std::fread(buffer, 1, size, file_->file.get())) == size;
}

}  // namespace zek
