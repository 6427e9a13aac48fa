#include "zek/core/Uuid.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <bit>
#include <ctime>
#include <sstream>
#include <thread>
#include <type_traits>

#include "platform/Text.h"
#include "support/Hex.h"
#include "support/Peer.h"
#include "zek/core/Exception.h"
#include "zek/core/MD5.h"
#include "zek/core/MemoryStream.h"
#include "zek/core/Stream.h"

namespace zek {
namespace {

constexpr wchar_t kCounting[] = L"00010203-0405-0607-0809-0a0b0c0d0e0f";
constexpr char kCountingBytes[] = "00 01 02 03 04 05 06 07 08 09 0A 0B 0C 0D 0E 0F";

uuid_node_t node(const wchar_t* text) {
  uuid_node_t value;
  EXPECT_TRUE(value.convertFromString(text));
  return value;
}

TEST(Uuid, IsTimeBasedWithOneNodeAProcess) {
  const Uuid first = Uuid().generate(), second = Uuid().generate();
  EXPECT_EQ(first.time_hi_and_version >> 12, 1);
  EXPECT_EQ(first.clock_seq_hi_and_reserved >> 6, 2);
  EXPECT_EQ(first.node.bytes[0] & 1, 1);
  EXPECT_EQ(first.node, second.node);

  const std::int64_t timestamp = std::int64_t{first.time_hi_and_version & 0xFFF} << 48 |
                                 std::int64_t{first.time_mid} << 32 | first.time_low;
  constexpr std::int64_t kSecondsFrom1582To1970 = 12219292800;
  const std::int64_t seconds = timestamp / 10'000'000 - kSecondsFrom1582To1970;
  EXPECT_NEAR(seconds, std::time(nullptr), 60);
}

TEST(Uuid, NeverRepeatsAcrossThreads) {
  constexpr int kThreads = 4, kEach = 100'000;
  using Words = std::array<std::uint64_t, 2>;
  std::vector<std::uint64_t> firstHalves(std::size_t{kThreads} * kEach);
  std::vector<std::jthread> threads;
  threads.reserve(kThreads);
  for (int thread = 0; thread < kThreads; ++thread) {
    threads.emplace_back([out = &firstHalves[static_cast<std::size_t>(thread) * kEach]] {
      std::generate_n(out, kEach, [] { return std::bit_cast<Words>(Uuid().generate())[0]; });
    });
  }
  threads.clear();
  std::sort(firstHalves.data(), firstHalves.data() + firstHalves.size());
  EXPECT_EQ(std::ranges::adjacent_find(firstHalves), firstHalves.end());
}

TEST(Uuid, HasItsTextAndStreamFormInMemoryOrder) {
  Uuid id = uuid_convertFromString(L"00010203-0405-0607-0809-0A0B0C0D0E0F");
  EXPECT_EQ(id.time_low, 0x03020100u);
  EXPECT_STREQ(id.convertToString(), kCounting);
  EXPECT_STREQ(id.node.convertToString(), L"0a0b0c0d0e0f");

  const Handle<MemoryStream> bytes = MemoryStream::createInstance();
  OutputStream output(bytes.get());
  InputStream input(bytes.get());
  output << id;
  test::Bytes written(bytes->available());
  bytes->peek(written.data(), 16);
  EXPECT_EQ(test::toHex(written), kCountingBytes);
  Uuid read;
  input >> read;
  EXPECT_EQ(read, id);
  bytes->write(written.data(), 15);
  EXPECT_THROW(input >> read, Exception);
}

TEST(Uuid, AndItsDigestHaveTheSignaturesThatHostsLinkAgainst) {
  EXPECT_TRUE((std::is_same_v<decltype(&Uuid::convertToString), WideString (Uuid::*)()>));
  EXPECT_TRUE(
      (std::is_same_v<decltype(&MD5Checksum::convertToString), WideString (MD5Checksum::*)()>));
}

TEST(Uuid, IsNullAfterABadText) {
  const WideString good = kCounting;
  for (const WideString& text :
       {good.getSubString(0, 35), good + L"0", WideString(),
        WideString(L"00010203 0405-0607-0809-0a0b0c0d0e0f"), good.getSubString(0, 35) + L"g"}) {
    Uuid id = Uuid().generate();
    EXPECT_FALSE(id.convertFromString(text));
    EXPECT_TRUE(id.isNull());
  }
  Uuid id;
  EXPECT_TRUE(uuid_convertFromString(id, good + L"ignored"));
  EXPECT_FALSE(uuid_convertFromString(id, L"0001"));

  uuid_node_t value = node(L"001A2b3c4d5eignored");
  EXPECT_FALSE(value.convertFromString(WideString(L"001a2b3c4d5e0")));
  EXPECT_EQ(value, uuid_node_t());
}

TEST(Uuid, IsOrderedBySignedWords) {
  const Uuid ascending[] = {uuid_convertFromString(L"00000080-0000-0000-0000-000000000000"),
                            uuid_convertFromString(L"00000000-0000-0000-0000-0000ffffffff"), Uuid(),
                            uuid_convertFromString(L"00000000-0200-0000-0000-000000000000"),
                            uuid_convertFromString(L"00000000-0001-0000-0000-000000000000")};
  for (int i = 0; i < 5; ++i) {
    for (int j = 0; j < 5; ++j) {
      EXPECT_EQ(uuid_compare(ascending[i], ascending[j]), (i > j) - (i < j));
    }
  }
  EXPECT_EQ(node(L"010000000000").compare(node(L"00000000ff7f")), 1);
  EXPECT_LT(node(L"00000000ffff"), uuid_node_t());
  EXPECT_LT(node(L"000000800000"), uuid_node_t());
}

TEST(Digests, AgreeWithPythonAtEveryLength) {
  std::string text;
  for (int i = 0; i < 200; ++i) text += static_cast<char>('a' + i * 7 % 26);
  test::Peer python = test::Peer::python("name_digests.py", {text});
  ASSERT_EQ(python.wait(), 0);
  std::istringstream lines(python.output());
  const Uuid dns = uuid_convertFromString(L"10b8a76b-ad9d-d111-80b4-00c04fd430c8");

  for (unsigned int length = 0; length <= text.size(); ++length) {
    std::string md5, identifier;
    lines >> md5 >> identifier;
    MD5Context context;
    MD5Init(&context);
    MD5Update(&context, text.data(), length / 3);
    MD5Update(&context, text.data() + length / 3, length - length / 3);
    MD5Checksum checksum;
    MD5Final(&checksum, &context);
    EXPECT_EQ(platform::toUtf8(checksum.convertToString().view()), md5);

    Uuid id;
    uuid_create_md5_from_name(id, dns, text.data(), static_cast<int>(length));
    EXPECT_EQ(platform::toUtf8(id.convertToString().view()), identifier);
  }
}

TEST(Digests, AChecksumIsEmptyAfterABadText) {
  const WideString good = L"d41d8cd98f00b204e9800998ecf8427e";
  for (const WideString& text : {good + L"00", good.getSubString(1), L"x" + good.getSubString(1)}) {
    MD5Checksum checksum;
    EXPECT_TRUE(checksum.convertFromString(good));
    EXPECT_FALSE(checksum.convertFromString(text));
    EXPECT_EQ(checksum.getBufferSize(), 0);
    EXPECT_EQ(checksum.convertToString().view(), std::wstring(32, L'0'));
  }
}

}  // namespace
}  // namespace zek
