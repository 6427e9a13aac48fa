#include <atomic>
#include <limits>
#include <string>
#include <thread>

#include "core_support/LogCapture.h"
#include "json/JsonText.h"
#include "platform/Library.h"
#include "support/Folders.h"
#include "zek/core/Exception.h"
#include "zek/core/PropertyDefinition.h"

namespace zek {
namespace {

using test::json;
using test::jsonText;
using testing::AllOf;
using testing::ElementsAre;
using testing::EndsWith;
using testing::IsEmpty;
using testing::StartsWith;

std::string exported(const Property* object) {
  return platform::toUtf8(PropertyHelper::convertToString(object, false).view());
}

}  // namespace

class Marker : public Property {
 public:
  ZEK_PROPERTY(Marker, Property)

  Point_T<int> place{1, 2};
  Handle<Message> note = Message::createInstance();
  std::vector<Uuid> ids{Uuid()};
  int size = 0;
};

class WideMarker : public Marker {
 public:
  ZEK_PROPERTY(WideMarker, Marker)

  long double size = 0;
};

/// `unsigned long` has 64 bits on some targets and 32 on others.
class Tally : public Property {
 public:
  ZEK_PROPERTY(Tally, Property)

  unsigned long count = 0;
  std::uint64_t total = 0;
  std::vector<std::uint64_t> totals;
};

ZEK_DEFINE_PROPERTY(Marker, (place, L"Where it stands."), note, ids, size)
ZEK_DEFINE_PROPERTY(WideMarker, size)
ZEK_DEFINE_PROPERTY(Tally, count, total, totals)

TEST(Property, AttributesIncludeTheBasesOnWhicheverThreadAsksFirst) {
  // MinGW's std::latch can lose its wake-up and leave a thread waiting for ever, so the threads
  // are lined up by hand.
  std::atomic<int> arrived = 0;
  {
    std::jthread threads[4];
    for (std::jthread& thread : threads) {
      thread = std::jthread([&] {
        ++arrived;
        while (arrived < 4) std::this_thread::yield();
        EXPECT_EQ(WideMarker::getPropertyAttributes_().size(), 4u);
      });
    }
  }
  const PropertyAttributes& attributes = WideMarker::createInstance()->getPropertyAttributes();
  EXPECT_STREQ(attributes.at(L"size")->getPropertyRawName(), L"class zek::WideMarker::size");
  EXPECT_STREQ(attributes.at(L"size")->getPropertyType(), L"");
  EXPECT_STREQ(attributes.at(L"place")->getDescription(), L"Where it stands.");
  EXPECT_STREQ(attributes.at(L"ids")->getDescription(), L"ids");
  EXPECT_STREQ(attributes.at(L"ids")->getPropertyType(), L"UuidArray");
  EXPECT_STREQ(attributes.at(L"note")->getRttiClassName(), L"class zek::Message");
}

TEST(Property, ABadMemberKeepsItsValueWhileTheOthersImport) {
  const std::pair<std::string, std::size_t> membersAndErrors[] = {
      {R"("note":null)", 0},
      {R"("note":{"size":1})", 0},
      {R"("note":{"__class__":"Marker"})", 0},
      {R"("note":{"__class__":"Nobody"})", 1},
      {R"("note":{"__class__":"Vector4"})", 2},
      {R"("place":{"__class__":"Rect","left":7,"bottom":7})", 1},
      {R"("place":{"__class__":"Message"})", 2},
      {R"("ids":{"__class__":"StringList"})", 1},
      {R"("ids":["00112233-4455-6677-8899-aabbccddeeff",5])", 1},
      {R"("__class__":"Message","unknown":1)", 0},
  };
  for (const auto& [member, errors] : membersAndErrors) {
    SCOPED_TRACE(member);
    test::LogCapture log;
    const Handle<Marker> marker = Marker::createInstance();
    const Handle<Message> note = marker->note;
    marker->importProperty(json("{" + member + R"(,"size":9})"));
    EXPECT_EQ(marker->note.get(), note.get());
    EXPECT_EQ(marker->place, (Point_T<int>{1, 2}));
    EXPECT_EQ(marker->ids, std::vector{Uuid()});
    EXPECT_EQ(marker->size, 9);
    EXPECT_EQ(log.errors().size(), errors);
  }
}

TEST(Property, AMemberWithoutAConverterIsReportedAndLeftOut) {
  test::LogCapture log;
  EXPECT_THAT(exported(WideMarker::createInstance()), EndsWith(R"("place":{"x":1,"y":2}})"));
  EXPECT_THAT(log.errors(), ElementsAre(AllOf(StartsWith("void PropertyAttribute::get("),
                                              EndsWith(" class zek::WideMarker::size"))));
}

TEST(Property, UnsignedMembersKeepAllTheirBitsThroughJson) {
  constexpr std::uint64_t kLarge = (std::uint64_t{1} << 40) + 5;
  constexpr std::uint64_t kLargest = std::numeric_limits<std::uint64_t>::max();
  constexpr unsigned long kLongest = std::numeric_limits<unsigned long>::max();
  const std::pair<unsigned long, std::uint64_t> cases[] = {
      {static_cast<unsigned long>(kLarge), kLarge}, {kLongest, kLargest}, {0, 0}};
  for (const auto& [count, total] : cases) {
    const Handle<Tally> tally = Tally::createInstance();
    tally->count = count;
    tally->total = total;
    tally->totals = {total, kLarge};
    const std::string text = exported(tally);
    EXPECT_THAT(text, testing::HasSubstr(R"("total":)" + std::to_string(total) + ","));
    EXPECT_THAT(text, testing::HasSubstr(R"("count":)" + std::to_string(count) + ","));

    test::LogCapture log;
    const Handle<Tally> copy = PropertyHelper::convertToClass(platform::fromUtf8(text).c_str());
    ASSERT_TRUE(copy) << text;
    EXPECT_EQ(copy->count, count);
    EXPECT_EQ(copy->total, total);
    EXPECT_THAT(copy->totals, ElementsAre(total, kLarge));
    EXPECT_THAT(log.lines(), IsEmpty());
  }
  EXPECT_STREQ(Tally::getPropertyAttributes_().at(L"totals")->getPropertyType(), L"uint64_tArray");
}

TEST(Property, AnAttributeCanBeDrivenDirectly) {
  IPropertyAttribute* const note = Marker::getPropertyAttributes_().at(L"note");
  const Handle<Marker> marker = Marker::createInstance();
  note->set(marker, PropertyFactory::getPropertyConverter(L"Property"), JsonValue());
  EXPECT_FALSE(marker->note);

  int number = 0;
  JsonValue value;
  ProcessPropertyAttribute_set(note, getRttiClassName<int>(), toVoid(&number), 5);
  ProcessPropertyAttribute_get(note, getRttiClassName<int>(), toVoid(&number), value);
  EXPECT_EQ(jsonText(value), "5");
  EXPECT_THROW(ProcessPropertyAttribute_set(note, L"?", toVoid(&number), 6), Exception);
  EXPECT_THROW(ProcessPropertyAttribute_get(note, L"?", toVoid(&number), value), Exception);
}

TEST(PropertyHelper, MakesTheClassThatTheJsonNames) {
  test::LogCapture log;
  const char* const nested = R"({"__class__":"PropertyDummy","obj":{"__class__":"Message"}})";
  EXPECT_EQ(exported(PropertyHelper::convertPropertyToClass(json(nested))), nested);
  EXPECT_EQ(exported(PropertyHelper::convertToClass(LR"(/**/{"__class__":"PropertyDummy"} x)")),
            R"({"__class__":"PropertyDummy","obj":null})");
  for (const wchar_t* text : {L"", L"{", L"{}", L"5", L"null"}) {
    EXPECT_EQ(exported(PropertyHelper::convertToClass(text)), "null");
  }
  EXPECT_THAT(log.lines(), IsEmpty());

  EXPECT_FALSE(PropertyHelper::convertToClass(LR"({"__class__":"int32_t"})"));
  EXPECT_THAT(
      log.errors(),
      ElementsAre("Error attribute implement. class zek::Property class zek::PropertyDummy::obj",
                  AllOf(StartsWith("void PropertyAttribute::set("),
                        EndsWith(") @ class zek::Property class zek::PropertyDummy::obj"))));
}

TEST(PropertyHelper, SavesAndLoadsAnotherLibrarysClassWhileThatIsLoaded) {
  const JsonValue document = json(R"({
    "__class__":"AllTypes", "flag":true, "single":0.5, "real":0.1, "letter":65,
    "long32":-2147483648, "ulong32":4294967295, "int8":-128, "uint8":255, "int16":-32768,
    "uint16":65535, "int32":-7, "uint32":4294967294, "int64":1099511627776, "varint":-300,
    "varint64":-1099511627776, "text":"\u4e2d\ud83d\ude22", "buffer":"QUJDRA==",
    "point":{"x":3,"y":-4}, "pointf":{"x":0.5,"y":1.25},
    "rect":{"left":-5,"top":2,"right":3,"bottom":4},
    "rectf":{"left":0.5,"top":1.5,"right":2.5,"bottom":3.5},
    "quaternion":{"x":1,"y":2,"z":3,"w":4}, "vector2":{"x":1,"y":2},
    "vector3":{"x":1,"y":2,"z":3}, "vector4":{"x":1,"y":2,"z":3,"w":4},
    "time":"2020-2-9 07:05:00", "span":-90, "uuid":"00112233-4455-6677-8899-aabbccddeeff",
    "node":"0a1b2c3d4e5f", "message":{"__class__":"Message"},
    "property":{"__class__":"PropertyDummy","obj":{"__class__":"Property"}},
    "flags":[true,false,true], "messages":[null,{"__class__":"Message"}]})");
  const test::TempFolder folder;
  const WideString path(platform::fromPath(folder / "object.json"));
  test::LogCapture log;
  {
    const platform::Library plugin(L"propertyplugin");
    ASSERT_TRUE(plugin) << plugin.error();
    EXPECT_TRUE(PropertyHelper::save(PropertyHelper::convertPropertyToClass(document), path, true));
    EXPECT_EQ(exported(PropertyHelper::load(path)), jsonText(document));
    EXPECT_TRUE(PropertyFactory::getPropertyConverter(L"AllTypesList"));
    EXPECT_THAT(log.lines(), IsEmpty());
  }
  EXPECT_FALSE(PropertyFactory::getPropertyConverter(L"AllTypesList"));
  EXPECT_FALSE(PropertyHelper::load(path));
}

}  // namespace zek
