#include "zek/core/Packet.h"

#include <gmock/gmock.h>

#include <algorithm>
#include <random>

#include "core_support/LogCapture.h"
#include "support/Hex.h"
#include "zek/core/Exception.h"

namespace zek {
namespace {

using test::Bytes;
using test::fromHex;

/// A connection: it gives what has arrived, and fails once that is used up and it is closed.
struct Wire : IO {
  int available() const override {
    const int count = static_cast<int>(std::min(arrived, bytes.size()) - taken);
    return count == 0 && closed ? -1 : count;
  }
  int peek(void* buffer, int size) const override {
    const int count = std::min(size, available());
    if (count > 0) std::copy_n(&bytes[taken], count, static_cast<std::uint8_t*>(buffer));
    return count;
  }
  int read(void* buffer, int size) override {
    const int count = peek(buffer, size);
    taken += std::max(count, 0);
    return count;
  }
  int write(const void* buffer, int size) override {
    if (closed) return -1;
    const auto* first = static_cast<const std::uint8_t*>(buffer);
    bytes.insert(bytes.end(), first, first + size);
    return size;
  }

  Bytes bytes;
  std::size_t arrived = SIZE_MAX;
  std::size_t taken = 0;
  bool closed = false;
};

Handle<Wire> wireOf(std::string_view hex, bool closed = false) {
  Handle<Wire> wire = new Wire;
  wire->bytes = fromHex(hex);
  wire->closed = closed;
  return wire;
}

Bytes bodyOf(InputStream& packet) {
  Bytes body(packet.available());
  packet.read(body.data(), static_cast<int>(body.size()));
  return body;
}

class PacketReaderTest : public testing::Test {
 protected:
  /// One step: the body, "nothing", or the failure's description in brackets.
  std::string next() {
    try {
      reader >> packet;
    } catch (const Exception& exception) {
      EXPECT_TRUE(packet.isNull());
      const std::wstring_view description = exception.description().view();
      return '[' + std::string(description.begin(), description.end()) + ']';
    }
    return packet.isNull() ? "nothing" : test::toHex(bodyOf(packet));
  }

  PacketReader reader;
  InputStream packet;
};

TEST_F(PacketReaderTest, CollectsPacketsThatArriveInAnyPieces) {
  std::mt19937 random(1);
  std::vector<Bytes> bodies;
  const Handle<Wire> wire = wireOf("");
  for (const char* length : {"01000000", "10270000", "03000000", "00000100"}) {
    const Bytes header = fromHex(length);
    Bytes& body = bodies.emplace_back(header[0] | header[1] << 8 | header[2] << 16);
    std::ranges::generate(body, std::ref(random));
    wire->write(header.data(), 4);
    wire->write(body.data(), static_cast<int>(body.size()));
  }

  wire->arrived = 0;
  reader.attach(wire);
  std::size_t end = 0;
  for (const Bytes& body : bodies) {
    do {
      wire->arrived += random() % 8 ? random() % 3 : random() % 6000;
      ASSERT_TRUE(reader.read(packet));
    } while (packet.isNull());
    EXPECT_EQ(bodyOf(packet), body);
    EXPECT_EQ(wire->taken, end += 4 + body.size());
  }
}

TEST_F(PacketReaderTest, TakesAPacketTooLargeForMemoryInOneCall) {
  const Handle<Wire> wire = wireOf("00 00 C0 00");
  wire->bytes.resize(4 + (12 << 20));
  for (std::size_t i = 4; i < wire->bytes.size(); i += 1001) wire->bytes[i] = i % 251;
  reader.attach(wire);
  ASSERT_TRUE(reader.read(packet));
  ASSERT_EQ(packet.available(), 12 << 20);
  EXPECT_TRUE(bodyOf(packet) == Bytes(wire->bytes.begin() + 4, wire->bytes.end()));
}

TEST_F(PacketReaderTest, GoesOnAfterAnEmptyOrANegativeLength) {
  reader.attach(wireOf("01000000 AA  00000000  FFFFFFFF  FFFFFFFF  02000000 BBCC", true));
  EXPECT_EQ(next(), "AA");
  EXPECT_EQ(next(), "nothing");
  EXPECT_EQ(next(), "[Invalid packet size]");
  EXPECT_FALSE(reader.read(packet));
  EXPECT_EQ(next(), "BB CC");
  EXPECT_EQ(next(), "nothing");
}

TEST_F(PacketReaderTest, RefusesAPacketOverItsLimitBeforeItsBody) {
  test::LogCapture log;
  const Handle<Wire> wire = wireOf("03000000 AABBCC  04000000 DDEEFF00  01000000 11");
  reader.setSizeLimit(3);
  reader.attach(wire);
  EXPECT_EQ(next(), "AA BB CC");
  EXPECT_EQ(next(), "[Packet size over the limit]");
  EXPECT_EQ(wire->taken, 11u);
  EXPECT_THAT(log.warnings(),
              testing::ElementsAre("Refused a packet of 4 bytes, over the limit of 3"));

  // The limit outlives a new source.
  reader.detach();
  reader.attach(wireOf("F0FFFF7F"));
  EXPECT_FALSE(reader.read(packet));
}

TEST_F(PacketReaderTest, KeepsAPartialPacketUntilItIsDetached) {
  reader.attach(wireOf("0200", true));
  EXPECT_EQ(next(), "[]");
  reader.attach(wireOf("0000 AA", true));
  EXPECT_FALSE(reader.read(packet));
  reader.attach(wireOf("BB  FFFFFF7F CC"));
  EXPECT_EQ(next(), "AA BB");
  EXPECT_EQ(next(), "nothing");

  EXPECT_TRUE(reader.detach());
  EXPECT_FALSE(reader.read(packet));
  reader.attach(wireOf("01000000 DD"));
  EXPECT_EQ(next(), "DD");
}

TEST_F(PacketReaderTest, FindsAWholePacketInMemoryWhereReadWouldGiveIt) {
  const auto whole = [&](std::string_view hex) {
    const Bytes bytes = fromHex(hex);
    const std::span<const std::uint8_t> body = reader.wholePacket(bytes);
    return test::toHex(body.data(), body.size());
  };
  EXPECT_EQ(whole("02000000 AABB"), "");
  reader.setSizeLimit(3);
  reader.attach(wireOf("0100"));
  for (const auto& [hex, body] : std::vector<std::pair<std::string_view, std::string>>{
           {"02000000 AABB CC", "AA BB"},
           {"03000000 AABBCC", "AA BB CC"},
           {"03000000 AABB", ""},
           {"020000", ""},
           {"00000000 AA", ""},
           {"FFFFFFFF AA", ""},
           {"04000000 AABBCCDD", ""},
       }) {
    EXPECT_EQ(whole(hex), body) << hex;
  }
  // Once a packet is partly read, only `read` may go on with it.
  EXPECT_EQ(next(), "nothing");
  EXPECT_EQ(whole("01000000 AA"), "");
}

TEST(PacketWriter, WritesTheLengthAndThenTheBody) {
  const Handle<Wire> wire = wireOf("");
  PacketWriter writer;
  writer.attach(wire);
  InputStream source(wireOf("AABBCC").get());
  EXPECT_TRUE(writer.write(source));
  writer << source;
  EXPECT_EQ(wire->bytes, fromHex("03000000 AABBCC  00000000"));
}

TEST(PacketWriter, WritesNothingForAFailedSourceAndLogsEachFailure) {
  test::LogCapture log;
  const Handle<Wire> wire = wireOf("");
  PacketWriter writer;
  writer.attach(wire);
  InputStream failed(wireOf("", true).get());
  EXPECT_FALSE(writer.write(failed));
  EXPECT_THAT(wire->bytes, testing::IsEmpty());

  wire->closed = true;
  InputStream source(wireOf("AA").get());
  EXPECT_FALSE(writer.write(source));
  EXPECT_THAT(
      log.errors(),
      testing::ElementsAre(
          "PacketWriter::write exception(OutputStream& operator <<(OutputStream &,InputStream &))",
          "PacketWriter::write exception(zek::OutputStream& operator<<(zek::OutputStream &os, "
          "const int32_t &i))"));
}

}  // namespace
}  // namespace zek
