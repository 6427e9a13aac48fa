#pragma once

#include <memory>
#include <optional>

namespace zek {

/// One block in the temporary file that all memory streams share. Its place is reused once this
/// object has gone. Any thread may use its own blocks.
class SpilledBlock {
 public:
  static constexpr int kSize = 4096;

  /// Stores `kSize` bytes; nothing when the file cannot take them.
  static std::optional<SpilledBlock> store(const void* bytes);

  SpilledBlock(SpilledBlock&&) = default;
  ~SpilledBlock();

  /// Copies the first `size` bytes.
  bool load(void* buffer, int size) const;

 private:
  struct File;

  SpilledBlock(std::shared_ptr<File> file, int offset) : file_(std::move(file)), offset_(offset) {}

  std::shared_ptr<File> file_;
  int offset_;
};

}  // namespace zek
