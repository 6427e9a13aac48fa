// A connection's packets, as they arrive in pieces, and the message records in each: those of
// zekcore and zeknet, Xtcp's among them. What a record reads as, it must write again so that it
// reads the same.

#include <cstdlib>
#include <vector>

#include "Arrival.h"
#include "zek/core/MemoryStream.h"
#include "zek/core/MessageReader.h"
#include "zek/core/Packet.h"
#include "zek/net/Registration.h"

namespace {

// Has zeknet register its classes before the first input.
[[maybe_unused]] const int kRegistered = zek::readNetRegistrationFlags();

/// A record can be no shorter than its class id.
constexpr int kClassIdSize = 4;

using Record = std::vector<std::uint8_t>;

/// The class id that the stream shows, and the message's form.
Record formOf(const std::uint8_t (&classId)[kClassIdSize], const zek::Message& message) {
  const auto memory = zek::MemoryStream::createInstance();
  zek::OutputStream stream(memory);
  stream.write(classId, kClassIdSize);
  message.exportTo(stream);
  Record record(memory->available());
  memory->read(record.data(), static_cast<int>(record.size()));
  return record;
}

/// A message that was read writes a record that reads as the same message.
void checkRoundTrip(const std::uint8_t (&classId)[kClassIdSize], const zek::Message& message) {
  const Record record = formOf(classId, message);
  const auto memory = zek::MemoryStream::createInstance();
  memory->write(record.data(), static_cast<int>(record.size()));
  zek::InputStream stream(memory);
  const zek::Handle<zek::Message> again = zek::MessageReader::pop(stream);
  if (!again || stream.available() != 0 || formOf(classId, *again) != record) std::abort();
}

void readRecords(zek::InputStream& packet) {
  std::uint8_t classId[kClassIdSize];
  while (packet.peek(classId, kClassIdSize) == kClassIdSize) {
    const int before = packet.available();
    const zek::Handle<zek::Message> message = zek::MessageReader::pop(packet);
    if (!message) return;
    if (packet.available() >= before) std::abort();
    checkRoundTrip(classId, *message);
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
