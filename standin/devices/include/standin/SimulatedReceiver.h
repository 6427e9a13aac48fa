#pragma once

#include <array>
#include <cstdint>

#include "standin/SimulatedDevice.h"

namespace standin {

/// One remote's sample, in the receiver's own units.
struct ReceiverSample {
  /// From 1.
  std::uint16_t player = 1;
  /// Thousandths of a g.
  std::array<std::int16_t, 3> acceleration{0, 0, 1000};
  /// Tenths of a degree a second.
  std::array<std::int16_t, 3> rate{};
  /// 48 bits. On the third generation, bit 15 is both players' confirm key.
  std::uint64_t buttons = 0;
  std::array<std::int16_t, 2> stick{};
};

/// The remotes' USB receiver, of generation 2 or 3. It enciphers with MEPSIN_REPORT_KEY, as it is
/// when the receiver is made.
class SimulatedReceiver : public SimulatedDevice {
 public:
  using Key = std::array<std::uint32_t, 4>;
  using Block = std::array<std::uint32_t, 2>;

  static DeviceModel modelOf(int generation);

  /// One block under the Tiny Encryption Algorithm.
  static Block encipher(Block block, const Key& key);

  explicit SimulatedReceiver(int generation = 3);

  Report reportOf(const ReceiverSample& sample) const;
  void sendSample(const ReceiverSample& sample) { send(reportOf(sample)); }

  /// Waits until a reader has dealt with every report sent; false when none does in 30 seconds.
  bool waitUntilRead() const;

 private:
  Key key_{0x00112233, 0x44556677, 0x8899AABB, 0xCCDDEEFF};
};

}  // namespace standin
