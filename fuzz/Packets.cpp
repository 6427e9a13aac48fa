// A connection's packets, as they arrive in pieces, and the message records in each: those of
// zekcore and zeknet, Xtcp's among them.

#include <cstdlib>

#include "Arrival.h"
#include "zek/core/MessageReader.h"
#include "zek/core/Packet.h"
#include "zek/net/Registration.h"

namespace {

// Has zeknet register its classes before the first input.
[[maybe_unused]] const int kRegistered = zek::readNetRegistrationFlags();

/// A record can be no shorter than its class id.
constexpr int kClassIdSize = 4;

void readRecords(zek::InputStream& packet) {
  while (packet.available() >= kClassIdSize) {
    const int before = packet.available();
    if (!zek::MessageReader::pop(packet)) return;
    if (packet.available() >= before) std::abort();
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  fuzz::Bytes bytes(data, size);
  const int step = fuzz::takeByte(bytes);
  const zek::Handle<fuzz::Arrival> wire = new fuzz::Arrival(bytes, step);
  zek::PacketReader reader;
  reader.attach(wire);
  // Every piece moves the reader on, so this ends; a stalled reader would spin here.
  while (!wire->isUsedUp()) {
    wire->next();
    zek::InputStream packet;
    if (!reader.read(packet)) return 0;
    if (!packet.isNull()) readRecords(packet);
  }
  return 0;
}
