#pragma once

#include <array>
#include <cstdint>

namespace mepsin {

/// All that differs between the receivers.
struct Generation {
  std::uint16_t vendor;
  std::uint16_t product;
  /// Bytes 6 to 14 of the poll command.
  std::array<std::uint8_t, 9> pollBody;
  /// The key code for a button bit of player 1 or 2.
  int (*keyOf)(int bit, int player);
};

constexpr int thirdGenerationKey(int bit, int player) {
  constexpr int kNoKey = 250;
  constexpr struct {
    int bit, firstPlayer, secondPlayer;
  } kKeys[] = {{1, 129, 101}, {2, 122, 123},  {3, 130, 128},  {4, 137, 138},  {5, 131, 102},
               {6, 132, 108}, {10, 125, 124}, {12, 133, 104}, {15, 127, 126}, {18, 136, 103}};
  for (const auto& key : kKeys) {
    if (key.bit == bit) return player == 1 ? key.firstPlayer : key.secondPlayer;
  }
  return kNoKey;
}

constexpr Generation kSecondGeneration = {
    0x0610, 0x1000, {0x02, 0x07, 0, 0x01}, [](int bit, int) { return bit; }};
constexpr Generation kThirdGeneration = {
    0x0613, 0x1033, {0x02, 0xDE, 0, 0x09, 0x07, 0x01, 0x08, 0x01, 0x18}, thirdGenerationKey};

/// The one that this library is built for.
constexpr const Generation& kGeneration =
    MEPSIN_GENERATION == 3 ? kThirdGeneration : kSecondGeneration;

}  // namespace mepsin
