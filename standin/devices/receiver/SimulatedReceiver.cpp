#include "standin/SimulatedReceiver.h"

#include <chrono>
#include <cstdio>
#include <thread>

#include "platform/Bytes.h"
#include "platform/Environment.h"

namespace standin {
namespace {

constexpr std::uint16_t kReportLength = 33;

}  // namespace

DeviceModel SimulatedReceiver::modelOf(int generation) {
  if (generation == 2) return {0x0610, 0x1000, 0x0200, kReportLength, kReportLength};
  return {0x0613, 0x1033, 0x0200, kReportLength, kReportLength};
}

SimulatedReceiver::Block SimulatedReceiver::encipher(Block block, const Key& key) {
  auto& [low, high] = block;
  std::uint32_t sum = 0;
  for (int cycle = 0; cycle < 32; ++cycle) {
    sum += 0x9E3779B9;
    low += ((high << 4) + key[0]) ^ (high + sum) ^ ((high >> 5) + key[1]);
    high += ((low << 4) + key[2]) ^ (low + sum) ^ ((low >> 5) + key[3]);
  }
  return block;
}

SimulatedReceiver::SimulatedReceiver(int generation) : SimulatedDevice(modelOf(generation)) {
  if (const auto text = platform::getEnvironment("MEPSIN_REPORT_KEY")) {
    std::sscanf(text->c_str(), "%8x%8x%8x%8x", &key_[0], &key_[1], &key_[2], &key_[3]);
  }
}

Report SimulatedReceiver::reportOf(const ReceiverSample& sample) const {
  Report report = {0, 0x0B, 0, 0, 0, 1};
  platform::storeLittle(&report[2], sample.player);
  const auto append = [&](std::uint64_t value, int size) {
    for (int byte = 0; byte < size; ++byte)
      report.push_back(static_cast<std::uint8_t>(value >> 8 * byte));
  };
  for (const std::int16_t axis : sample.acceleration) append(axis, 2);
  for (const std::int16_t axis : sample.rate) append(axis, 2);
  append(sample.buttons, 6);
  for (const std::int16_t axis : sample.stick) append(axis, 2);
  report.resize(kReportLength);

  for (const int start : {6, 14, 22}) {
    std::uint8_t* bytes = &report[start];
    const Block block = encipher({platform::loadLittle<std::uint32_t>(bytes),
                                  platform::loadLittle<std::uint32_t>(bytes + 4)},
                                 key_);
    platform::storeLittle(bytes, block[0]);
    platform::storeLittle(bytes + 4, block[1]);
  }
  return report;
}

bool SimulatedReceiver::waitUntilRead() const {
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
  while (idleReaders() == 0) {
    if (std::chrono::steady_clock::now() > deadline) return false;
    std::this_thread::sleep_for(std::chrono::microseconds(20));
  }
  return true;
}

}  // namespace standin
