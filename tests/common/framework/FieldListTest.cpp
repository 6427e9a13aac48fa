#include <gmock/gmock.h>

#include <array>
#include <list>
#include <map>

#include "common/Payload.h"
#include "zek/common/framework/CmdPackWrapper.h"
#include "zek/common/framework/WireDefinitions.h"

namespace field_list_test {

using test::expectWireForm;
using test::kNewHead;
using testing::ElementsAre;
using testing::IsEmpty;
using testing::Pair;
namespace wire = zek::wire;

enum Colour : std::int32_t { kRed, kBlue };

struct Line {
  std::int16_t Id = 0;
  std::uint8_t Score = 0;
  ZEK_FIELDS(Score, Id)

  bool operator==(const Line&) const = default;
};

struct Named : Line {
  ZEK_RECORD(Named)

  zek::WideString Name;
  Colour Shade = kRed;
  std::uint8_t Grid[2][2] = {};
  std::list<Line> Lines;
  std::map<zek::WideString, bool> Flags;
  zek::NetAddress Address;
  ZEK_FIELDS(Name, wire::base<Line>(*this), Shade, Grid, Lines, Flags, Address)
};
ZEK_DEFINE_RECORD(Named)

class ListFirst : public CCmdPlatform {
 public:
  ZEK_COMMAND(ListFirst, CCmdPlatform, 1)

  std::vector<std::int8_t> Values;
  ZEK_FIELDS(Values, wire::base<CCmdPlatform>(*this))
};
ZEK_DEFINE_COMMAND(ListFirst)

class Heir : public ListFirst {
 public:
  ZEK_COMMAND(Heir, ListFirst, 2)
};
ZEK_DEFINE_COMMAND(Heir)

class Wrapper : public CCmdPackWrapper {
 public:
  ZEK_COMMAND(Wrapper, CCmdPackWrapper, 3)
};
ZEK_DEFINE_COMMAND(Wrapper)

bool read(std::string_view payload, auto&&... entries) {
  CCmdPackager package = test::packageOf(payload);
  return wire::Reader(package)(entries...);
}

/// Nothing when writing fails.
std::optional<std::string> write(auto&&... entries) {
  CCmdPackager package;
  if (!wire::Writer(package)(entries...)) return std::nullopt;
  return test::toHex(test::payloadOf(package));
}

TEST(FieldList, CarriesEveryPlainKindAlikeOnBothPackagers) {
  Named record;
  record.Id = 0x0102;
  record.Score = 3;
  record.Name = L"a";
  record.Shade = kBlue;
  record.Grid[0][1] = 9;
  record.Lines = {{4, 5}};
  record.Flags = {{L"c", true}, {L"b", false}};
  record.Address = {L"h", 8080};
  const char* payload =
      "016100 03 0102 00000001 00090000 00000001 05 0004 00000002 016200 00 016300 01 016800 1F90";
  expectWireForm<CCmdPackager>(record, payload);
  expectWireForm<CDataPackager>(record, payload);
}

TEST(FieldList, PutsTheBasePartOnceAndWhereTheListSays) {
  Heir command;
  command.Values = {-1};
  expectWireForm(command, "00000001 FF" + std::string(kNewHead));
}

TEST(FieldList, ReadsContainersByTheirOptions) {
  const struct {
    wire::Options options;
    const char* payload;
    bool reads;
    std::vector<std::int16_t> after;
  } cases[] = {
      {0, "00000001 0001", true, {1}},
      {0, "FFFFFFFF", true, {}},
      {0, "000000", false, {9}},
      {0, "7FFFFFFF 0001 00", false, {1}},
      {wire::kAppends, "00000001 0001", true, {9, 1}},
      {wire::kCountMayBeMissing, "", true, {}},
      {wire::kMayEndEarly, "7FFFFFFF 0001 00", true, {1}},
      {wire::kKeepsOnZeroCount, "00000000", true, {9}},
      {wire::kKeepsOnZeroCount, "00000001 0001", true, {1}},
      {wire::kRefusesNegativeCount, "FFFFFFFF", false, {9}},
  };
  for (const auto& [options, payload, reads, after] : cases) {
    std::vector<std::int16_t> values = {9};
    EXPECT_EQ(read(payload, wire::list(values, options)), reads) << options << ": " << payload;
    EXPECT_EQ(values, after) << options << ": " << payload;
  }
}

TEST(FieldList, FindsTheKeysThatDoNotTravel) {
  std::map<int, Line> lines;
  EXPECT_TRUE(read("00000003 01 0007 02 0003 03 0007", wire::keyedBy(lines, &Line::Id)));
  EXPECT_THAT(lines, ElementsAre(Pair(3, Line{3, 2}), Pair(7, Line{7, 3})));
  EXPECT_EQ(write(wire::numbered(lines)), test::hex("00000002 02 0003 03 0007"));
  EXPECT_TRUE(read("00000002 02 0003 03 0007", wire::numbered(lines)));
  EXPECT_THAT(lines, ElementsAre(Pair(0, Line{3, 2}), Pair(1, Line{7, 3})));
}

TEST(FieldList, SendsCountsApartFromTheirEntries) {
  std::vector<std::uint8_t> a = {1}, b = {2, 3};
  const auto apart = [&](auto transfer) {
    return transfer(wire::count(a), wire::count(b), wire::constant(7), wire::items(b),
                    wire::items(a));
  };
  EXPECT_EQ(apart([](auto... entries) { return write(entries...); }),
            test::hex("00000001 00000002 00000007 0203 01"));
  EXPECT_TRUE(
      apart([](auto... entries) { return read("00000002 00000000 00000000 0405", entries...); }));
  EXPECT_THAT(a, ElementsAre(4, 5));
  EXPECT_THAT(b, IsEmpty());

  EXPECT_EQ(write(wire::count(a), wire::rows(a, b)), std::nullopt);
  b = {6, 7, 8};
  EXPECT_EQ(write(wire::count(a), wire::rows(a, b)), test::hex("00000002 0406 0507"));
  EXPECT_FALSE(read("00000002 0102 03", wire::count(a), wire::rows(a, b)));
  EXPECT_THAT(a, ElementsAre(1));
  EXPECT_THAT(b, ElementsAre(2));
}

TEST(FieldList, KeepsWithinArrays) {
  std::array<Line, 2> lines = {{{8, 8}, {9, 9}}};
  EXPECT_TRUE(read("01 0002 03", wire::partial(lines)));
  EXPECT_THAT(lines, ElementsAre(Line{2, 1}, Line{9, 9}));
  EXPECT_TRUE(read("01 0002 03", wire::partialZeroed(lines)));
  EXPECT_THAT(lines, ElementsAre(Line{2, 1}, Line{}));

  std::int32_t count = 0;
  std::uint8_t bytes[2] = {8, 9};
  EXPECT_TRUE(read("00000001 05", count, wire::first(bytes, count)));
  EXPECT_THAT(bytes, ElementsAre(5, 9));
  EXPECT_TRUE(read("FFFFFFFF", count, wire::first(bytes, count)));
  EXPECT_FALSE(read("FFFFFFFF", count, wire::first(bytes, count, wire::kRefusesNegativeCount)));
  EXPECT_FALSE(read("00000003 010203", count, wire::first(bytes, count)));
  EXPECT_EQ(write(wire::first(bytes, count)), std::nullopt);
}

TEST(FieldList, WrapsASubPacketWholeOrNotAtAll) {
  Wrapper wrapper;
  wrapper.packType = 7;
  wrapper.packager.Write(std::int16_t{5});
  const std::string head = std::string(kNewHead) + "00000007 00000000";
  expectWireForm(wrapper, head + "00000002 0005");

  EXPECT_FALSE(test::readsWhole(wrapper, head + "FFFFFFFF"));
  EXPECT_FALSE(test::readsWhole(wrapper, head + "00000002 06"));
  EXPECT_TRUE(test::readsWhole(wrapper, head + "00000001 06"));
  EXPECT_EQ(test::toHex(test::payloadOf(wrapper.packager)), "00 05 06");
}

}  // namespace field_list_test
