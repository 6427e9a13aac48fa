#include "zek/common/framework/Sha1.h"

#include <algorithm>
#include <cstring>
#include <string>

#include "platform/File.h"
#include "platform/Format.h"
#include "platform/Text.h"

namespace zek::digest {
namespace {

constexpr std::size_t kBlockSize = 64;
constexpr long kFileBlock = 8000;
constexpr std::size_t kStreamBlock = 1024;

std::uint32_t rotateLeft(std::uint32_t value, int bits) {
  return value << bits | value >> (32 - bits);
}

void compress(std::uint32_t (&state)[5], const std::uint8_t* block) {
  std::uint32_t words[80];
  for (std::size_t i = 0; i < 16; ++i) {
    words[i] = std::uint32_t(block[4 * i]) << 24 | std::uint32_t(block[4 * i + 1]) << 16 |
               std::uint32_t(block[4 * i + 2]) << 8 | block[4 * i + 3];
  }
  for (int i = 16; i < 80; ++i) {
    words[i] = rotateLeft(words[i - 3] ^ words[i - 8] ^ words[i - 14] ^ words[i - 16], 1);
  }
  std::uint32_t a = state[0], b = state[1], c = state[2], d = state[3], e = state[4];
  for (int i = 0; i < 80; ++i) {
    std::uint32_t mixed, constant;
    if (i < 20) {
      mixed = (b & c) | (~b & d);
      constant = 0x5A827999;
    } else if (i < 40) {
      mixed = b ^ c ^ d;
      constant = 0x6ED9EBA1;
    } else if (i < 60) {
      mixed = (b & c) | (b & d) | (c & d);
      constant = 0x8F1BBCDC;
    } else {
      mixed = b ^ c ^ d;
      constant = 0xCA62C1D6;
    }
    const std::uint32_t next = rotateLeft(a, 5) + mixed + e + constant + words[i];
    e = d;
    d = c;
    c = rotateLeft(b, 30);
    b = a;
    a = next;
  }
  state[0] += a;
  state[1] += b;
  state[2] += c;
  state[3] += d;
  state[4] += e;
}

/// SHA-1 fed in pieces.
class Sha1 {
 public:
  void update(const void* data, std::size_t size) {
    const auto* bytes = static_cast<const std::uint8_t*>(data);
    length_ += size;
    while (size > 0) {
      const std::size_t count = std::min(size, kBlockSize - filled_);
      std::memcpy(block_ + filled_, bytes, count);
      filled_ += count;
      bytes += count;
      size -= count;
      if (filled_ == kBlockSize) {
        compress(state_, block_);
        filled_ = 0;
      }
    }
  }

  /// The message, a 1 bit, zeros up to 8 bytes before a block's end, and the length in bits.
  Sha1Digest finish() {
    const std::uint64_t bits = length_ * 8;
    const std::uint8_t one = 0x80, zero = 0;
    update(&one, 1);
    while (filled_ != kBlockSize - 8) update(&zero, 1);
    std::uint8_t size[8];
    for (int i = 0; i < 8; ++i) size[i] = static_cast<std::uint8_t>(bits >> (56 - 8 * i));
    update(size, sizeof size);
    Sha1Digest digest;
    for (int i = 0; i < 20; ++i)
      digest[i] = static_cast<std::uint8_t>(state_[i / 4] >> (24 - 8 * (i % 4)));
    return digest;
  }

 private:
  std::uint32_t state_[5] = {0x67452301, 0xEFCDAB89, 0x98BADCFE, 0x10325476, 0xC3D2E1F0};
  std::uint8_t block_[kBlockSize] = {};
  std::size_t filled_ = 0;
  std::uint64_t length_ = 0;
};

}  // namespace

Sha1Digest sha1(std::string_view message) {
  Sha1 hash;
  hash.update(message.data(), message.size());
  return hash.finish();
}

bool sha1File(const wchar_t* path, Sha1Digest& digest) {
  if (!path) return false;
  std::FILE* file =
      platform::openFile(platform::toPath(path), platform::kReadOnly, platform::kReadable);
  if (!file) return false;
  std::fseek(file, 0, SEEK_END);
  long remaining = std::ftell(file);
  std::fseek(file, 0, SEEK_SET);
  Sha1 hash;
  char buffer[kFileBlock];
  while (remaining > 0) {
    const long count = std::min<long>(remaining, kFileBlock);
    const std::size_t got = std::fread(buffer, 1, static_cast<std::size_t>(count), file);
    hash.update(buffer, got);
    if (got != static_cast<std::size_t>(count)) break;
    remaining -= count;
  }
  std::fclose(file);
  digest = hash.finish();
  return true;
}

void reportSha1(const Sha1Digest& digest, int kind, std::string& text) {
  if (kind != kReportHex && kind != kReportDigit) {
    text += "Error: Unknown report type!";
    return;
  }
  for (std::size_t i = 0; i < digest.size(); ++i) {
    if (i > 0) text += ' ';
    text += platform::format(kind == kReportHex ? "%02X" : "%u", unsigned{digest[i]});
  }
}

void md5Update(MD5Context* context, std::FILE* stream) {
  if (!stream) return;
  char buffer[kStreamBlock];
  std::size_t count;
  while ((count = std::fread(buffer, 1, sizeof buffer, stream)) > 0)
    MD5Update(context, buffer, static_cast<unsigned int>(count));
  std::fclose(stream);
}

Sha1Digest hmacSha1(std::string_view key, std::string_view message) {
  std::string block(kBlockSize, '\0');
  if (key.size() > kBlockSize) {
    const Sha1Digest hashed = sha1(key);
    block.replace(0, hashed.size(), reinterpret_cast<const char*>(hashed.data()), hashed.size());
  } else {
    block.replace(0, key.size(), key);
  }
  std::string inner = block, outer = block;
  for (std::size_t i = 0; i < kBlockSize; ++i) {
    inner[i] = static_cast<char>(inner[i] ^ 0x36);
    outer[i] = static_cast<char>(outer[i] ^ 0x5C);
  }
  const Sha1Digest innerDigest = sha1(inner.append(message));
  return sha1(outer.append(reinterpret_cast<const char*>(innerDigest.data()), innerDigest.size()));
}

}  // namespace zek::digest
