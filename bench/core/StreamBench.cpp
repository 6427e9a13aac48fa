#include <array>
#include <cstring>
#include <memory>
#include <vector>

#include "support/Ratio.h"
#include "zek/core/MemoryStream.h"

namespace {

constexpr int kSize = 1 << 20;
constexpr int kBlockSize = 4096;

/// The bytes, and blocks of the size of a stream's own that hold as many. Blocks taken one by one
/// from the heap lie as a stream's do, while the speed of a copy between two buffers of 1 MiB hangs
/// on where the two happen to lie: from one set of turns to the next it took 34 or 45 us.
struct Buffers {
  using Block = std::array<char, kBlockSize>;

  Buffers() {
    for (auto& block : blocks) block = std::make_unique<Block>();
  }

  std::vector<char> bytes = std::vector<char>(kSize, 'x');
  std::array<std::unique_ptr<Block>, kSize / kBlockSize> blocks;
};

const bench::Ratio copying(
    "MemoryStream: 1 MiB written to a stream and read back, speed / memcpy of 1 MiB into 256 "
    "blocks of 4 KiB and back",
    bench::atLeast(0.25), [] {
      const auto buffers = std::make_shared<Buffers>();
      const auto stream = zek::MemoryStream::createInstance();
      return bench::Sides{
          bench::secondsPerCall([buffers] {
            char* bytes = buffers->bytes.data();
            for (const auto& block : buffers->blocks) {
              benchmark::DoNotOptimize(std::memcpy(block->data(), bytes, kBlockSize));
              bytes += kBlockSize;
            }
            bytes = buffers->bytes.data();
            for (const auto& block : buffers->blocks) {
              benchmark::DoNotOptimize(std::memcpy(bytes, block->data(), kBlockSize));
              bytes += kBlockSize;
            }
          }),
          bench::secondsPerCall([buffers, stream] {
            stream->write(buffers->bytes.data(), kSize);
            stream->read(buffers->bytes.data(), kSize);
          }),
      };
    });

}  // namespace
