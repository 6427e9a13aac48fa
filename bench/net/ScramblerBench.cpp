#include <cstring>
#include <memory>
#include <vector>

#include "support/Ratio.h"
#include "zek/net/StreamScrambler.h"

namespace {

using zek::StreamScrambler;

constexpr int kFrames = 16;
constexpr int kSize = kFrames * StreamScrambler::kMaxPayload;

/// Words that look random in every bit. (The low bits of a 32-bit linear congruential generator
/// repeat with short periods, so a key multiplied by such words would turn 0 at an exactly regular
/// pace, which the processor predicts better than it can for any real stream.)
std::vector<std::uint32_t> plainWords() {
  std::vector<std::uint32_t> words(kSize / 4);
  std::uint64_t state = 1;
  for (std::uint32_t& word : words) {
    state = state * 6364136223846793005 + 1442695040888963407;
    word = static_cast<std::uint32_t>(state >> 32);
  }
  return words;
}

/// The time that the bare recurrence takes for `kSize` bytes.
template <bool kEncoding>
bench::Sample floorSeconds() {
  const auto in = std::make_shared<const std::vector<std::uint32_t>>(plainWords());
  const auto out = std::make_shared<std::vector<std::uint32_t>>(in->size());
  const std::uint32_t defaultKey = StreamScrambler::configuredKey().value();
  return bench::secondsPerCall([in, out, defaultKey] {
    std::uint32_t key = defaultKey, sum = 0;
    for (std::size_t i = 0; i < in->size(); ++i) {
      const std::uint32_t turned = (*in)[i] ^ key;
      const std::uint32_t plain = kEncoding ? (*in)[i] : turned;
      (*out)[i] = turned;
      sum += plain;
      key *= plain;
      if (key == 0) key = defaultKey;
    }
    benchmark::DoNotOptimize(sum);
    benchmark::ClobberMemory();
  });
}

/// A scrambler whose link keeps what is written, unless it `discards`, and reads it back.
struct Loop {
  std::vector<char> wire;
  std::size_t position = 0;
  bool discards = false;

  StreamScrambler scrambler{{
      .read =
          [this](void* buffer, int size) {
            std::memcpy(buffer, &wire[position], size);
            position += size;
            return size;
          },
      .write =
          [this](const void* data, int size) {
            const auto* bytes = static_cast<const char*>(data);
            if (!discards) wire.insert(wire.end(), bytes, bytes + size);
            return size;
          },
      .describe = [] { return zek::WideString(); },
  }};
};

const bench::Ratio encoding(
    "Scrambler: 16 frames encoded, speed / the bare serial recurrence over the same words, one "
    "thread each",
    bench::atLeast(0.8), [] {
      const auto plain = std::make_shared<const std::vector<std::uint32_t>>(plainWords());
      const auto loop = std::make_shared<Loop>();
      loop->discards = true;
      return bench::Sides{floorSeconds<true>(), bench::secondsPerCall([plain, loop] {
                            loop->scrambler.write(plain->data(), kSize);
                          })};
    });

const bench::Ratio decoding(
    "Scrambler: 16 frames decoded, speed / the bare serial recurrence over the same words, one "
    "thread each",
    bench::atLeast(0.8), [] {
      const auto plain = std::make_shared<std::vector<std::uint32_t>>(plainWords());
      const auto loop = std::make_shared<Loop>();
      loop->scrambler.write(plain->data(), kSize);
      return bench::Sides{floorSeconds<false>(), bench::secondsPerCall([plain, loop] {
                            loop->scrambler.reset();
                            loop->position = 0;
                            loop->scrambler.read(plain->data(), kSize);
                          })};
    });

}  // namespace
