#include <cstring>
#include <vector>

#include "support/Ratio.h"
#include "zek/core/MemoryStream.h"

namespace {

constexpr int kSize = 1 << 20;

const bench::Ratio copying("MemoryStream: writing and reading 1 MiB, speed / memcpy there and back",
                           bench::atLeast(0.25), [] {
                             std::vector<char> bytes(kSize, 'x'), copy(kSize);
                             const double floor = bench::secondsPerCall([&] {
                               benchmark::DoNotOptimize(
                                   std::memcpy(copy.data(), bytes.data(), kSize));
                               benchmark::DoNotOptimize(
                                   std::memcpy(bytes.data(), copy.data(), kSize));
                             });
                             const auto stream = zek::MemoryStream::createInstance();
                             return floor / bench::secondsPerCall([&] {
                                      stream->write(bytes.data(), kSize);
                                      stream->read(bytes.data(), kSize);
                                    });
                           });

}  // namespace
