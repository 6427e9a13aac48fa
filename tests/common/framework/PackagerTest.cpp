#include <gmock/gmock.h>

#include "common/Payload.h"
#include "core_support/LogCapture.h"
#include "platform/Text.h"
#include "zek/common/social/HomePacks.h"
#include "zek/core/MemoryStream.h"

namespace {

using test::hex;
using test::packageOf;
using test::payloadOf;
using test::toHex;
using testing::ElementsAre;
using zek::WideString;

/// Expects the value's bytes, and that they read back, but not without their last one.
template <class T>
void expectEncoding(const T& value, std::string_view bytes) {
  CCmdPackager package;
  EXPECT_TRUE(package.Write(value));
  EXPECT_EQ(toHex(payloadOf(package)), hex(bytes));
  T read{};
  EXPECT_TRUE(package.Read(&read));
  EXPECT_TRUE(read == value) << bytes;

  test::Bytes cut = test::fromHex(bytes);
  cut.pop_back();
  EXPECT_FALSE(packageOf(cut).Read(read)) << bytes;
}

zek::Buffer bufferOf(std::string_view hexText) {
  const test::Bytes bytes = test::fromHex(hexText);
  zek::Buffer buffer(static_cast<int>(bytes.size()));
  std::ranges::copy(bytes, static_cast<std::uint8_t*>(buffer.getBuffer()));
  return buffer;
}

TEST(Packager, EncodesEachKindOfValue) {
  expectEncoding(true, "01");
  expectEncoding('a', "61");
  expectEncoding(std::int16_t{-2}, "FFFE");
  expectEncoding(0x01020304, "01020304");
  expectEncoding(-2L, "FFFFFFFE");
  expectEncoding(0xFFFFFFFEUL, "FFFFFFFE");
  expectEncoding(1.5F, "08 312E353030303030");
  expectEncoding(WideString(L"ab"), "02 6100 6200");
  expectEncoding(WideString(platform::fromUtf8("\U0001F600")), "02 3DD8 00DE");
  expectEncoding(bufferOf("0A0B"), "00000002 0A0B");
  expectEncoding(zek::uuid_node_t{{1, 2, 3, 4, 5, 6}}, "010203040506");

  CDataPackager literal;
  literal.Write(L"a");
  EXPECT_EQ(toHex(payloadOf(literal)), "01 61 00");
  // A character beyond 16 bits goes as its surrogate pair, however the text is given.
  const wchar_t* beyond = L"a\U0001F600b";
  CCmdPackager pointer, string;
  EXPECT_TRUE(pointer.Write(beyond));
  EXPECT_TRUE(string.Write(WideString(beyond)));
  EXPECT_EQ(toHex(payloadOf(pointer)), hex("04 6100 3DD8 00DE 6200"));
  EXPECT_EQ(toHex(payloadOf(string)), hex("04 6100 3DD8 00DE 6200"));

  float number = 2;
  EXPECT_TRUE(packageOf("03 616263").Read(number));
  EXPECT_EQ(number, 2);
  WideString text;
  EXPECT_TRUE(packageOf("03 6100 0000 6200").Read(text));
  EXPECT_EQ(text, WideString(L"a"));
  EXPECT_TRUE(packageOf("02 0000 6200").Read(text));
  EXPECT_TRUE(text.isEmpty());
  // A text read over a copy takes a block of its own.
  const WideString kept = L"kept";
  text = kept;
  EXPECT_TRUE(packageOf("01 6200").Read(text));
  EXPECT_EQ(text, WideString(L"b"));
  EXPECT_EQ(kept, WideString(L"kept"));
  // A text whose units are not all there takes only its count, and changes nothing.
  for (const std::string_view cut : {"02 6100 62", "4002 6100"}) {
    CCmdPackager package = packageOf(cut);
    EXPECT_FALSE(package.Read(text)) << cut;
    EXPECT_EQ(package.GetReadPointer(), cut[0] == '4' ? 2 : 1) << cut;
    EXPECT_EQ(text, WideString(L"b")) << cut;
  }
}

TEST(Packager, EncodesVariableLengthNumbers) {
  CCmdPackager package;
  const std::uint32_t wide[] = {0x3F, 0x40, 0x4000, 0x3FFFFFFF, 0x40000000};
  const std::uint16_t narrow[] = {0x7F, 0x80, 0x7FFF, 0x8000};
  for (const auto value : wide) package.Write30(value);
  for (const auto value : narrow) package.Write15(value);
  EXPECT_EQ(toHex(payloadOf(package)), hex("3F 4040 804000 FFFFFFFF 00  7F 8080 FFFF 00"));

  for (const auto value : wide) {
    unsigned long read = 1;
    EXPECT_TRUE(package.Read30(&read));
    EXPECT_EQ(read, value & 0x3FFFFFFF);
  }
  for (const auto value : narrow) {
    std::uint16_t read = 1;
    EXPECT_TRUE(package.Read15(read));
    EXPECT_EQ(read, value & 0x7FFF);
  }
}

TEST(Packager, WritesATextWholeOrOnlyTheCountThatFits) {
  // Each size of count, with the first and last length of each.
  const struct {
    std::size_t length;
    std::string_view count;
  } lengths[] = {{0, "00"},    {1, "01"},       {63, "3F"},
                 {64, "4040"}, {16383, "7FFF"}, {16384, "804000"}};
  for (const auto& [length, count] : lengths) {
    const WideString text(std::wstring(length, L'\x0102'));
    test::Bytes expected = test::fromHex(count);
    for (std::size_t i = 0; i < length; ++i) expected.insert(expected.end(), {2, 1});
    CDataPackager package;
    EXPECT_TRUE(package.Write(text));
    EXPECT_TRUE(payloadOf(package) == expected) << length;
    WideString read;
    EXPECT_TRUE(package.Read(read) && read == text) << length;
    EXPECT_EQ(package.GetUnreadSize(), 0);
  }

  // A package that cannot grow keeps a count that fits, though its text does not.
  test::LogCapture log;
  const test::Bytes filler(65536 - 5, 7);
  CDataPackager full = packageOf<CDataPackager>(filler);
  EXPECT_TRUE(full.Write(WideString(L"ab")));
  EXPECT_EQ(toHex(full.GetBuffer() + filler.size(), 5), hex("02 6100 6200"));
  full = packageOf<CDataPackager>(filler);
  EXPECT_FALSE(full.Write(WideString(L"abc")));
  EXPECT_EQ(full.GetDataSize(), 65536 - 4);
  EXPECT_EQ(full.GetBuffer()[filler.size()], 3);
  // A command package grows for it.
  CCmdPackager grows = packageOf(filler);
  EXPECT_TRUE(grows.Write(WideString(L"abc")));
  EXPECT_EQ(toHex(grows.GetBuffer() + filler.size(), 7), hex("03 6100 6200 6300"));
}

TEST(Packager, KeepsEachUnitInItsPlaceAtEveryShortLength) {
  // Units that differ, high bytes set in some, so that a unit moved, dropped or changed shows.
  const auto unitAt = [](std::size_t i) {
    return static_cast<wchar_t>((0x7FF0 + 0x1111 * i) & 0xFFFF);
  };
  for (std::size_t length = 1; length <= 70; ++length) {
    std::wstring units(length, L'\0');
    test::Bytes expected = {static_cast<std::uint8_t>(length)};
    if (length > 0x3F) expected = {0x40, static_cast<std::uint8_t>(length)};
    for (std::size_t i = 0; i < length; ++i) {
      units[i] = unitAt(i);
      expected.insert(expected.end(), {static_cast<std::uint8_t>(units[i] & 0xFF),
                                       static_cast<std::uint8_t>((units[i] >> 8) & 0xFF)});
    }
    CCmdPackager package;
    EXPECT_TRUE(package.Write(WideString(units)));
    EXPECT_TRUE(payloadOf(package) == expected) << length;
    WideString read;
    EXPECT_TRUE(package.Read(read) && read == WideString(units)) << length;

    // A NUL anywhere cuts the text there.
    for (std::size_t nul = 0; nul < length; ++nul) {
      test::Bytes cut = expected;
      const std::size_t at = expected.size() - 2 * (length - nul);
      cut[at] = cut[at + 1] = 0;
      EXPECT_TRUE(packageOf(cut).Read(read)) << length << " " << nul;
      EXPECT_TRUE(read.view() == std::wstring_view(units).substr(0, nul)) << length << " " << nul;
    }
  }
}

TEST(Packager, LimitsTextsAndBuffersOnlyInCommands) {
  const auto survives = [](auto package, const auto& value) {
    std::remove_cvref_t<decltype(value)> read;
    return package.Write(value) && package.Read(read) && read == value;
  };
  const auto text = [](std::size_t length) { return WideString(std::wstring(length, L'x')); };
  EXPECT_TRUE(survives(CCmdPackager(), text(1000)));
  EXPECT_FALSE(survives(CCmdPackager(), text(1001)));
  EXPECT_TRUE(survives(CDataPackager(), text(1001)));
  EXPECT_FALSE(CCmdPackager().Write(zek::Buffer(0xA00001)));

  zek::Buffer buffer;
  EXPECT_FALSE(packageOf<CDataPackager>("7FFFFFFF 00").Read(buffer));
  EXPECT_EQ(buffer.getBufferSize(), 0);
}

TEST(Packager, GrowsOnlyAsACommandPackage) {
  const test::Bytes block(65536, 7);
  auto source = std::make_unique<CCmdPackager>(packageOf(block));
  EXPECT_EQ(source->GetBufferSize(), 65536);
  source->Write('x');
  source->Take(5);
  EXPECT_EQ(source->GetBufferSize(), 131072);
  const test::Bytes expected = payloadOf(*source);
  const CCmdPackager copy = *source;
  source.reset();
  EXPECT_EQ(payloadOf(copy), expected);
  EXPECT_EQ(copy.GetReadPointer(), 5);

  test::LogCapture log;
  CDataPackager data = packageOf<CDataPackager>(block);
  EXPECT_FALSE(data.Write('x'));
  EXPECT_EQ(payloadOf(data), block);
  EXPECT_THAT(log.errors(), ElementsAre("CDataPackager Alloc Error: m_iBufSize 65536, "
                                        "m_iDataSize 65536, allocSize 1"));
}

TEST(Packager, AppendsItsOwnBytesWhileItGrows) {
  for (const std::size_t size : {1024U, 65536U, 1048576U}) {
    test::Bytes pattern(size);
    for (std::size_t i = 0; i < size; ++i) pattern[i] = static_cast<std::uint8_t>(i * 7 + i / 251);

    CCmdPackager package = packageOf(pattern);
    EXPECT_TRUE(package.Write(package.GetBuffer(), package.GetDataSize())) << size;
    test::Bytes twice = pattern;
    twice.insert(twice.end(), pattern.begin(), pattern.end());
    EXPECT_TRUE(payloadOf(package) == twice) << size;

    // A wrapper written into the packager that holds its payload sends the payload as it was.
    CCmdHomePackRequest wrapper;
    wrapper.packType = 3;
    wrapper.packager = packageOf(pattern);
    CCmdPackager elsewhere;
    EXPECT_TRUE(wrapper.Write(&elsewhere));
    EXPECT_TRUE(wrapper.Write(&wrapper.packager)) << size;
    test::Bytes expected = pattern;
    const test::Bytes sent = payloadOf(elsewhere);
    EXPECT_EQ(sent.size(), test::fromHex(test::kNewHead).size() + 12 + size);
    expected.insert(expected.end(), sent.begin(), sent.end());
    EXPECT_EQ(wrapper.packager.GetDataSize(), static_cast<int>(expected.size())) << size;
    EXPECT_TRUE(payloadOf(wrapper.packager) == expected) << size;

    // And reads its payload from there too.
    CCmdHomePackRequest reader;
    reader.packager = packageOf(sent);
    reader.packager.SetCmdID(reader.GetID());
    EXPECT_TRUE(reader.Read(&reader.packager)) << size;
    test::Bytes read = sent;
    read.insert(read.end(), pattern.begin(), pattern.end());
    EXPECT_TRUE(payloadOf(reader.packager) == read) << size;
  }
}

TEST(Packager, HasAStreamFormAndACompactForm) {
  CCmdPackager package = packageOf("00020000");
  package.SetCmdID(0x1013);
  zek::Buffer buffer;
  EXPECT_TRUE(CCmdPackager_packageToBuffer(package, buffer));
  EXPECT_EQ(buffer, bufferOf("1310 10000000 00020000"));

  const std::string target = "05000000000000000000000000000000";
  package.SetTargetAddress({.time_low = 5, .node = {}});
  const zek::Handle<zek::MemoryStream> bytes = zek::MemoryStream::createInstance();
  zek::OutputStream output(bytes.get());
  EXPECT_TRUE(package.Send(output));
  buffer.setBufferSize(bytes->available());
  bytes->read(buffer.getBuffer(), buffer.getBufferSize());
  EXPECT_EQ(buffer, bufferOf("1310 12000000" + target + "00020000"));

  test::Bytes compact(package.Pack(nullptr, 0));
  const int size = static_cast<int>(compact.size());
  EXPECT_EQ(package.Pack(compact.data(), size - 1), 0);
  EXPECT_EQ(package.Pack(compact.data(), size), size);
  EXPECT_EQ(toHex(compact), hex("1310 12" + target + "00020000"));

  CCmdPackager received, unpacked;
  EXPECT_TRUE(CCmdPackager_bufferToPackage(buffer, received));
  for (int cut = 0; cut < size; ++cut) EXPECT_EQ(unpacked.Unpack(compact.data(), cut), 0);
  compact.push_back(0xEE);
  EXPECT_EQ(unpacked.Unpack(compact.data(), size + 1), size);
  for (const CCmdPackager* result : {&received, &unpacked}) {
    EXPECT_EQ(result->GetCmdID(), 0x1013);
    EXPECT_TRUE(result->GetFromAddress().isNull());
    EXPECT_EQ(result->GetTargetAddress(), package.GetTargetAddress());
    EXPECT_EQ(payloadOf(*result), payloadOf(package));
  }
}

TEST(Packager, SaysWhereAStreamWasCutWithoutAllocatingForIt) {
  const std::pair<const char*, const char*> cases[] = {
      {"07", "Error:Read Command ID error!!"},
      {"0700 000000", "Error:Read Command Size(7) error!"},
      {"0700 01000000 00", "Error:Read Command(7) Src Address error!"},
      {"0700 02000000 00", "Error:Read Command(7) Dest Address error!"},
      {"0700 00000032 00", "Error:Read Command(7) data error!"},
      {"0700 00000040", "Command Package extends max length limit(268435455)"},
  };
  for (const auto& [bytes, complaint] : cases) {
    test::LogCapture log;
    CCmdPackager package;
    EXPECT_FALSE(CCmdPackager_bufferToPackage(bufferOf(bytes), package));
    EXPECT_EQ(package.GetDataSize(), 0);
    EXPECT_EQ(package.GetBufferSize(), 65536);
    EXPECT_THAT(log.errors(), ElementsAre(complaint));
  }
}

}  // namespace
