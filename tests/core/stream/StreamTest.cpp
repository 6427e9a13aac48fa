#include <gmock/gmock.h>

#include <algorithm>
#include <cstring>
#include <functional>
#include <numeric>
#include <string_view>
#include <utility>
#include <vector>

#include "core_support/LogCapture.h"
#include "platform/Text.h"
#include "process/RunProbe.h"
#include "support/Folders.h"
#include "support/Hex.h"
#include "zek/core/Buffer.h"
#include "zek/core/MemoryFile.h"
#include "zek/core/MemoryStream.h"
#include "zek/core/StringBuilder.h"
#include "zek/core/Varint.h"

namespace zek {
namespace {

using test::Bytes;
using test::fromHex;

Handle<MemoryStream> streamOf(const Bytes& bytes) {
  Handle<MemoryStream> stream = MemoryStream::createInstance();
  stream->write(bytes.data(), static_cast<int>(bytes.size()));
  return stream;
}

Bytes contentOf(const MemoryStream& stream) {
  Bytes bytes(stream.available());
  EXPECT_EQ(stream.peek(bytes.data(), stream.available()), stream.available());
  return bytes;
}

/// The description of what reading a `T` throws; empty when it does not.
template <class T>
std::string failureOf(const Bytes& bytes) {
  try {
    InputStream in(streamOf(bytes));
    T value{};
    in >> value;
  } catch (const Exception& failure) {
    return platform::toUtf8(failure.description().view());
  }
  return {};
}

/// Expects the value's bytes, that they read back, and that every shorter run of them throws.
template <class T>
void expectForm(const T& value, std::string_view hex) {
  const Handle<MemoryStream> stream = MemoryStream::createInstance();
  OutputStream out(stream);
  out << value;
  EXPECT_EQ(contentOf(*stream), fromHex(hex)) << hex;
  InputStream in(stream);
  T read{};
  in >> read;
  EXPECT_TRUE(read == value) << hex;
  for (Bytes cut = fromHex(hex); !cut.empty();) {
    cut.pop_back();
    EXPECT_NE(failureOf<T>(cut), "") << hex;
  }
}

Buffer bufferOf(const wchar_t* hex) {
  Buffer buffer;
  EXPECT_TRUE(buffer.convertFromHex(hex));
  return buffer;
}

TEST(Stream, GivesEachTypeItsByteForm) {
  expectForm(true, "01");
  expectForm(std::uint16_t{0x0102}, "0201");
  expectForm(std::int32_t{-2}, "FEFFFFFF");
  expectForm(1.5F, "0000C03F");
  expectForm(Varint(-1), "01");
  expectForm(Varint(300), "D804");
  expectForm(Varint(INT32_MIN), "FFFFFFFF0F");
  expectForm(Varint64(INT64_MAX), "FEFFFFFFFFFFFFFFFF01");
  expectForm(WideString(platform::fromUtf8("a中\U0001F600")), "10 61 E4B8AD F09F9880");
  expectForm(Utf8String(), "00");
  expectForm(bufferOf(L"41fF"), "04 41FF");
  expectForm(std::vector<std::uint16_t>{1, 2}, "04 0100 0200");
}

TEST(Stream, NamesTheOperatorThatFailed) {
  EXPECT_EQ(failureOf<std::uint32_t>(fromHex("00")),
            "zek::InputStream& operator>>(zek::InputStream &is,uint32_t &i)");
  EXPECT_EQ(failureOf<Varint>(fromHex("80")),
            "zek::InputStream& operator>>(zek::InputStream &is,uint8_t &i)");
  EXPECT_EQ(failureOf<Varint>(fromHex("FFFFFFFF7F")), "");
  EXPECT_EQ(failureOf<Varint>(fromHex("FFFFFFFFFF01")), "Tyis& operator >>(Tyis &is, Varint_T &v)");
  for (const char* size : {"01", "FEFFFFFF0F"}) {
    EXPECT_EQ(failureOf<WideString>(fromHex(size)), "TyIs& operator >>(TyIs&, String&)");
    EXPECT_EQ(failureOf<Buffer>(fromHex(size)), "TyIs& operator >>(TyIs &, Buffer &)");
    EXPECT_NE(failureOf<std::vector<char>>(fromHex(size)), "");
  }
}

TEST(Stream, NamesTheOperatorWhoseSinkTookTooLittle) {
  struct OneByteAtATime : Output {
    int write(const void*, int) override { return 1; }
  };
  const auto failure = [](const auto& value) {
    try {
      OutputStream out(new OneByteAtATime);
      out << value;
    } catch (const Exception& thrown) {
      return platform::toUtf8(thrown.description().view());
    }
    return std::string();
  };
  EXPECT_EQ(failure(std::int32_t{1}),
            "zek::OutputStream& operator<<(zek::OutputStream &os, const int32_t &i)");
  EXPECT_EQ(failure(Varint(64)), "Tyos& operator <<(Tyos &os, const Varint_T &v)");
  EXPECT_EQ(failure(WideString(L"ab")), "TyOs& operator <<(TyOs&, const String&)");
  EXPECT_EQ(failure(bufferOf(L"4142")), "TyOs& operator <<(TyOs &, const Buffer &)");
}

TEST(Stream, CopyThrowsWhenTheSourceEndsEarly) {
  struct CutShort : Input {
    int available() const override { return 1; }
    int peek(void*, int) const override { return 0; }
    int read(void*, int) override { return 0; }
  };
  const Handle<MemoryStream> copy = MemoryStream::createInstance();
  OutputStream out(copy);
  InputStream whole(streamOf(Bytes(20000, 7)));
  out << whole;
  EXPECT_EQ(contentOf(*copy), Bytes(20000, 7));
  InputStream cut(new CutShort);
  EXPECT_THROW(out << cut, Exception);
}

TEST(Buffer, HasHexAndBase64Forms) {
  const std::pair<const wchar_t*, const wchar_t*> forms[] = {
      {L"", L""}, {L"41", L"QQ=="}, {L"4142", L"QUI="}, {L"fbff0041", L"+/8AQQ=="}};
  Buffer buffer;
  for (const auto& [hex, base64] : forms) {
    EXPECT_EQ(bufferOf(hex).convertToBase64(), base64);
    EXPECT_TRUE(buffer.convertFromBase64(base64));
    EXPECT_EQ(buffer.convertToHex(), hex);
  }
  for (const wchar_t* bad : {L"QUJD====", L"QUJDR", L"QU*D"})
    EXPECT_FALSE(buffer.convertFromBase64(bad));
  for (const wchar_t* bad : {L"4", L"4g"}) EXPECT_FALSE(buffer.convertFromHex(bad));
  EXPECT_EQ(base64_encode(WideString(L"中")), L"5Lit");
  EXPECT_EQ(base64_decode(L"5Lit"), L"中");
}

/// Whether `T` has a member `!=` that a host can take the address of, as hosts link it.
template <class T>
concept HasMemberInequality = requires {
  static_cast<bool (T::*)(const T&) const>(&T::operator!=);
};

TEST(Buffer, ComparesByItsBytes) {
  EXPECT_TRUE(HasMemberInequality<Buffer>);
  const Buffer empty, other;
  EXPECT_FALSE(empty != other);
  EXPECT_FALSE(bufferOf(L"4142") != bufferOf(L"4142"));
  for (const wchar_t* hex : {L"4143", L"41", L""}) EXPECT_TRUE(bufferOf(L"4142") != bufferOf(hex));
}

TEST(MemoryStream, KeepsItsOrderThroughTheTemporaryFile) {
  std::vector<std::uint32_t> words(11 << 18);
  std::iota(words.begin(), words.end(), 0);
  const auto* first = reinterpret_cast<const std::uint8_t*>(words.data());
  const Bytes bytes(first, first + words.size() * sizeof words[0]);

  test::LogCapture log;
  const Handle<MemoryStream> stream = streamOf(bytes);
  EXPECT_THAT(log.warnings(),
              testing::ElementsAre("MemoryStream writeToFileCache memCache size=4096"));
  EXPECT_TRUE(contentOf(*stream) == bytes);

  // A second stream takes the slots that the first gives up on its way.
  const Handle<MemoryStream> second = MemoryStream::createInstance();
  std::uint8_t block[5000];
  int count = 0;
  while ((count = stream->read(block, sizeof block)) != 0) second->write(block, count);
  EXPECT_TRUE(contentOf(*second) == bytes);
}

TEST(MemoryStream, RemovesTheTemporaryFileOnceItHoldsNothing) {
  const test::TempFolder folder;
  EXPECT_EQ(test::runProbe("spill", test::temporaryFilesIn(folder.path())).output,
            "1048576 0 1048576 0 1048576 0 ");
  EXPECT_TRUE(is_empty(folder.path()));
}

TEST(MemoryStream, ClonesWithoutConsuming) {
  const Handle<MemoryStream> stream = streamOf({1, 2, 3});
  const Handle<MemoryStream> clone = stream->clone();
  std::uint8_t bytes[8];
  EXPECT_EQ(stream->read(bytes, sizeof bytes), 3);
  EXPECT_EQ(stream->read(bytes, sizeof bytes), 0);
  EXPECT_EQ(contentOf(*clone), (Bytes{1, 2, 3}));

  InputStream in(streamOf(fromHex("02 09")));
  clone->importFrom(in);
  EXPECT_EQ(contentOf(*clone), Bytes{9});
}

TEST(BlockRoutines, CopyAndFillAsTheCLibraryDoesAtEverySizeAndAlignment) {
  // Settled by now, at whatever copy came first.
  const auto copy = __memcpy__;
  const auto fill = __memset__;
  constexpr std::size_t kLarge = std::size_t{1} << 20;
  Bytes source(kLarge + 100);
  std::iota(source.begin(), source.end(), std::uint8_t{1});
  for (const std::size_t size : {std::size_t{0}, std::size_t{1}, std::size_t{15}, std::size_t{129},
                                 std::size_t{777}, kLarge - 1, kLarge, kLarge + 33}) {
    for (const std::size_t offset : {0, 1, 7, 15}) {
      Bytes copied(source.size(), 0xEE);
      Bytes expected = copied;
      std::copy_n(source.begin() + 3, size, expected.begin() + offset);
      EXPECT_EQ(__memcpy__(copied.data() + offset, source.data() + 3, size),
                copied.data() + offset);
      EXPECT_EQ(copied, expected) << size << " at " << offset;

      std::fill_n(expected.begin() + offset, size, 0x5A);
      EXPECT_EQ(__memset__(copied.data() + offset, 0x5A, size), copied.data() + offset);
      EXPECT_EQ(copied, expected) << size << " at " << offset;
    }
  }
  EXPECT_EQ(__memcpy__, copy);
  // Nothing fills through it but this test, whose first call settled it: in the first run of the
  // test, since it stays settled for the process, also under --gtest_repeat.
  static bool ranBefore = false;
  if (std::exchange(ranBefore, true)) {
    EXPECT_EQ(__memset__, fill);
  } else {
    EXPECT_NE(__memset__, fill);
  }
  const auto settledFill = __memset__;
  __memset__(source.data(), 0, 1);
  EXPECT_EQ(__memset__, settledFill);
}

std::size_t copies = 0;

void* countingCopy(void* destination, const void* source, std::size_t size) {
  ++copies;
  return std::memcpy(destination, source, size);
}

TEST(BlockRoutines, CarryTheCopiesOfStringsBuffersAndMemoryStreamsAndFiles) {
  const struct {
    const char* name;
    std::size_t leastCopies;
    std::function<void()> work;
  } cases[] = {
      {"String", 3,
       [] {
         WideString text(L"some text");
         text += L" and more";
         AnsiString ansi;
         ansi.setBuffer(reinterpret_cast<const unsigned char*>("abc"), 3);
       }},
      // The odd byte on its own, then the whole units and it.
      // One for the text, and one for each piece of the result: the units between the matches,
      // the replacements and the rest.
      {"String with its matches replaced", 6,
       [] {
         WideString text(L"a-b-c");
         EXPECT_EQ(text.replace(L"-", L"+-+"), 2);
         EXPECT_EQ(text, L"a+-+b+-+c");
       }},
      {"StringBuilder", 2,
       [] {
         StringBuilder<wchar_t> builder;
         builder += std::wstring_view(L"some text");
         builder += L" and more";
         WideString text;
         builder.take(text);
         EXPECT_EQ(text, L"some text and more");
       }},
      {"String of odd bytes", 3,
       [] {
         WideString wide;
         wide.setBuffer(L"ab", sizeof(wchar_t) + 1);
       }},
      {"Buffer", 1,
       [] {
         const Buffer buffer(100);
         const Buffer copy = buffer;
       }},
      {"MemoryStream", 3,
       [] {
         char bytes[100] = {};
         const Handle<MemoryStream> stream = MemoryStream::createInstance();
         stream->write(bytes, sizeof bytes);
         stream->peek(bytes, sizeof bytes);
         stream->read(bytes, sizeof bytes);
       }},
      {"MemoryFile", 2,
       [] {
         char bytes[100] = {};
         const Handle<MemoryFile> file = MemoryFile::createInstance();
         file->write(bytes, sizeof bytes);
         file->setPosition(0);
         file->read(bytes, sizeof bytes);
       }},
      // The second write moves the first one's bytes to a larger block, then adds its own.
      {"MemoryFile that grows", 4,
       [] {
         const std::vector<char> bytes(100000, 'b');
         const Handle<MemoryFile> file = MemoryFile::createInstance();
         file->write("a", 1);
         file->write(bytes.data(), static_cast<int>(bytes.size()));
         std::vector<char> read(bytes.size() + 1);
         file->setPosition(0);
         const int size = static_cast<int>(read.size());
         EXPECT_EQ(file->read(read.data(), size), size);
         EXPECT_EQ(read.front(), 'a');
         EXPECT_TRUE(std::equal(bytes.begin(), bytes.end(), read.begin() + 1));
       }},
  };
  const auto before = __memcpy__;
  __memcpy__ = countingCopy;
  for (const auto& c : cases) {
    copies = 0;
    c.work();
    EXPECT_GE(copies, c.leastCopies) << c.name;
  }
  __memcpy__ = before;
}

}  // namespace
}  // namespace zek
