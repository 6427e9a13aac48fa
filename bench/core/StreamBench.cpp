#include <cstring>
#include <memory>
#include <vector>

#include "support/Ratio.h"
#include "zek/core/MemoryStream.h"

namespace {

constexpr int kSize = 1 << 20;

struct Buffers {
  std::vector<char> bytes = std::vector<char>(kSize, 'x'), copy = std::vector<char>(kSize);
};

const bench::Ratio copying(
    "MemoryStream: 1 MiB written to a stream and read back, speed / memcpy of 1 MiB to a buffer "
    "and back",
    bench::atLeast(0.25), [] {
      const auto buffers = std::make_shared<Buffers>();
      const auto stream = zek::MemoryStream::createInstance();
      return bench::Sides{
          bench::secondsPerCall([buffers] {
            benchmark::DoNotOptimize(
                std::memcpy(buffers->copy.data(), buffers->bytes.data(), kSize));
            benchmark::DoNotOptimize(
                std::memcpy(buffers->bytes.data(), buffers->copy.data(), kSize));
          }),
          bench::secondsPerCall([buffers, stream] {
            stream->write(buffers->bytes.data(), kSize);
            stream->read(buffers->bytes.data(), kSize);
          }),
      };
    });

}  // namespace
