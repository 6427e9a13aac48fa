#include "Tea.h"

#include <atomic>
#include <charconv>
#include <cstdio>

#include "platform/Bytes.h"
#include "platform/Environment.h"

namespace mepsin {
namespace {

constexpr const char* kPlaceholderKey = "00112233445566778899AABBCCDDEEFF";
constexpr int kDigitsPerWord = 8;

std::optional<TeaKey> ParseKey(const std::string& text) {
  TeaKey key;
  if (text.size() != key.size() * kDigitsPerWord) return std::nullopt;
  const char* digits = text.data();
  for (std::uint32_t& word : key) {
    const char* end = digits + kDigitsPerWord;
    if (std::from_chars(digits, end, word, 16).ptr != end) return std::nullopt;
    digits = end;
  }
  return key;
}

}  // namespace

std::optional<TeaKey> ReadKeySetting() {
  const auto key =
      ParseKey(platform::getEnvironment("MEPSIN_REPORT_KEY").value_or(kPlaceholderKey));
  // The caller asks again every two seconds, and the environment that the setting comes from is the
  // one that the program started with. The library keeps no log of its own.
  static std::atomic_flag isReported;
  if (!key && !isReported.test_and_set())
    std::fputs("MEPSIN_REPORT_KEY must be 32 hexadecimal digits; the receiver stays closed\n",
               stderr);
  return key;
}

void TeaDecryptBlock(std::uint8_t* block, const TeaKey& key) {
  constexpr std::uint32_t kDelta = 0x9E3779B9;
  constexpr std::uint32_t kCycles = 32;
  auto low = platform::loadLittle<std::uint32_t>(block);
  auto high = platform::loadLittle<std::uint32_t>(block + 4);
  for (std::uint32_t sum = kDelta * kCycles; sum != 0; sum -= kDelta) {
    high -= ((low << 4) + key[2]) ^ (low + sum) ^ ((low >> 5) + key[3]);
    low -= ((high << 4) + key[0]) ^ (high + sum) ^ ((high >> 5) + key[1]);
  }
  platform::storeLittle(block, low);
  platform::storeLittle(block + 4, high);
}

}  // namespace mepsin
