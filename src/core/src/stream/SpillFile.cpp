#include "SpillFile.h"

#include <deque>
#include <limits>
#include <mutex>

#include "zek/core/File.h"
#include "zek/core/Log.h"

namespace zek {

/// Shared with its blocks, since a static stream may outlive this library's own statics. The file
/// is made on first need and removed once it holds no block, so that its disk comes back.
struct SpilledBlock::File {
  std::mutex lock;
  Handle<TempFile> file;
  bool unavailable = false;
  int end = 0;
  std::deque<int> freeOffsets;

  bool open() {
    if (!file && !unavailable) unavailable = (file = TempFile::createTempFile()).isNull();
    return !file.isNull();
  }

  bool seek(int offset) { return file->setPosition(offset) == offset; }
};

std::optional<SpilledBlock> SpilledBlock::store(const void* bytes) {
  static const auto shared = std::make_shared<File>();
  const std::lock_guard guard(shared->lock);
  const bool reuses = !shared->freeOffsets.empty();
  if (!shared->open() || (!reuses && shared->end > std::numeric_limits<int>::max() - kSize))
    return std::nullopt;

  const int offset = reuses ? shared->freeOffsets.front() : shared->end;
  // Seeking flushes the block, so that a full disk shows here and not when it is read.
  if (!shared->seek(offset) || shared->file->write(bytes, kSize) != kSize ||
      !shared->seek(offset)) {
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
  if (file_->freeOffsets.size() * kSize < static_cast<std::size_t>(file_->end)) return;
  file_->freeOffsets.clear();
  file_->end = 0;
  file_->file = nullptr;
}

bool SpilledBlock::load(void* buffer, int size) const {
  const std::lock_guard guard(file_->lock);
  return file_->seek(offset_) && file_->file->read(buffer, size) == size;
}

}  // namespace zek
