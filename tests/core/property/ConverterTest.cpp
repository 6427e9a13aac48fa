#include "core_support/LogCapture.h"
#include "json/JsonText.h"
#include "zek/core/Exception.h"
#include "zek/core/Message.h"
#include "zek/core/PropertyFactory.h"

namespace zek {
namespace {

using test::json;
using test::jsonText;
using testing::ElementsAre;
using testing::IsEmpty;

/// Sets `member` through the named converter, and gives the description of what that throws.
template <class T>
std::string setFrom(const char* text, const wchar_t* type, T& member) {
  try {
    PropertyFactory::getPropertyConverter(type)->set(toVoid(&member), json(text));
    return "";
  } catch (const Exception& error) {
    return platform::toUtf8(error.description().view());
  }
}

/// What the named converter writes after it has read `text`.
template <class T>
std::string reread(const wchar_t* type, const char* text) {
  T member{};
  EXPECT_EQ(setFrom(text, type, member), "");
  JsonValue written;
  PropertyFactory::getPropertyConverter(type)->get(toVoid(&member), written);
  return jsonText(written);
}

TEST(Converters, AllNinetyNineAreRegisteredUnderBothNames) {
  for (const WideString name :
       {L"Buffer",      L"Message",    L"Point",   L"Pointf",   L"Property", L"PropertyDummy",
        L"bool",        L"float",      L"double",  L"char",     L"long",     L"ulong_t",
        L"int8_t",      L"uint8_t",    L"int16_t", L"uint16_t", L"int32_t",  L"uint32_t",
        L"int64_t",     L"uint64_t",   L"Varint",  L"Varint64", L"String",   L"Rect",
        L"Rectf",       L"Quaternion", L"Time",    L"TimeSpan", L"Uuid",     L"Vector2",
        L"uuid_node_t", L"Vector3",    L"Vector4"}) {
    for (const WideString& type : {name, name + L"Array", name + L"List"}) {
      const IPropertyConverter* const converter = PropertyFactory::getPropertyConverter(type);
      ASSERT_TRUE(converter) << platform::toUtf8(type.view());
      EXPECT_EQ(PropertyFactory::getPropertyConverterByRttiClassName(converter->getRttiClassName()),
                converter);
      EXPECT_EQ(converter->isUnitProperty(),
                type != L"Message" && type != L"Property" && type != L"PropertyDummy");
      EXPECT_STREQ(converter->getClassTimestamp(), L"Mon Dec  9 15:18:39 2019");
    }
  }
}

TEST(Converters, ARepeatIsRefusedSilentlyAndAClashWithAnError) {
  test::LogCapture log;
  using Unused = PropertyConverterUnit<long double>;
  EXPECT_FALSE(registerPropertyConverter<PropertyConverterUnit<int>>(L"int32_t"));
  EXPECT_FALSE(registerPropertyConverter<PropertyConverterUnit<int>>(L"bool"));
  EXPECT_FALSE(registerPropertyConverter<PropertyConverterUnit<int>>(L"number"));
  EXPECT_FALSE(registerPropertyConverter<Unused>(L"bool"));
  EXPECT_THAT(log.errors(),
              ElementsAre("Property: (bool) has been setup error! RTTI class name(int)",
                          "Property: (number) has been setup error! RTTI class name(int)",
                          "Property: (bool) has been setup error! RTTI class name(long double)"));

  EXPECT_TRUE(registerPropertyConverter<Unused>(L"number"));
  unregisterPropertyConverter(L"number");
  EXPECT_FALSE(PropertyFactory::getPropertyConverter(L"number"));
  EXPECT_FALSE(PropertyFactory::getPropertyConverterByRttiClassName(L"long double"));
}

TEST(Converters, NumbersAndRecordsTakeWhateverTheyAreGiven) {
  test::LogCapture log;
  EXPECT_EQ(reread<std::vector<std::int8_t>>(L"int8_tArray", R"([1,300,"7"])"), "[1,44,7]");
  EXPECT_EQ(reread<std::list<bool>>(L"boolList", R"([true,0,"true"])"), "[true,false,false]");
  EXPECT_EQ(reread<std::vector<WideString>>(L"StringArray", "[1,null,2.5]"), R"(["1","","2.5"])");
  EXPECT_EQ(reread<long_t>(L"long", "4294967298"), "2");
  EXPECT_EQ(reread<float>(L"float", "0.1"), "0.1000000014901161");
  EXPECT_EQ(reread<TimeSpan>(L"TimeSpan", R"("90")"), "90");
  EXPECT_EQ(reread<Point_T<int>>(L"Point", R"({"y":3.9})"), R"({"x":0,"y":3})");
  EXPECT_EQ(reread<Quaternion>(L"Quaternion", R"({"x":"2.5"})"), R"({"w":0,"x":2.5,"y":0,"z":0})");
  EXPECT_EQ(reread<Vector2>(L"Vector2", "7"), R"({"x":0,"y":0})");
  EXPECT_EQ(reread<Handle<Message>>(L"Message", "7"), R"({"__class__":"Message"})");
  EXPECT_EQ(reread<std::vector<Handle<Message>>>(
                L"MessageArray", R"([{"__class__":"Property"},{},{"__class__":"Message"}])"),
            R"([null,null,{"__class__":"Message"}])");
  EXPECT_THAT(log.lines(), ElementsAre("warning: uintValue out of Int8 range",
                                       "warning: uintValue out of Int32 range"));
}

TEST(Converters, SettingDiscardsWhatTheMemberHeld) {
  std::vector<int> numbers{1, 2};
  setFrom(R"({"a":1})", L"int32_tArray", numbers);
  EXPECT_THAT(numbers, IsEmpty());

  Handle<Message> message = Message::createInstance();
  setFrom("null", L"Message", message);
  EXPECT_FALSE(message);

  Time time(1000);
  EXPECT_THROW(convertPropertyToClass(5, time), Exception);
  EXPECT_EQ(time, Time(1000));
  setFrom("5", L"Time", time);
  EXPECT_EQ(time, Time());
}

TEST(Converters, TextsThatDoNotParseThrow) {
  std::list<Time> times;
  EXPECT_EQ(setFrom(R"(["2013-1-1",5,"2014-1-1"])", L"TimeList", times),
            "void convertPropertyToClass(JsonValue const &,Time &)");
  ASSERT_THAT(times, ElementsAre(testing::_, Time(), Time()));
  EXPECT_EQ(times.front().getYear(), 2013);

  Buffer buffer;
  EXPECT_EQ(setFrom(R"("QUJD====")", L"Buffer", buffer),
            "void convertPropertyToClass(const String &, Buffer &)");
  EXPECT_EQ(buffer.getBufferSize(), 0);
  Uuid id;
  EXPECT_EQ(setFrom(R"("00112233-4455-6677-8899-aabbccddeeff0")", L"Uuid", id),
            "void convertPropertyToClass(JsonValue const &, Uuid &)");
  uuid_node_t node;
  EXPECT_EQ(setFrom("112233445566", L"uuid_node_t", node),
            "void convertPropertyToClass(const JsonValue &, uuid_node_t &)");
}

TEST(Converters, APointReplacesItsTargetAndAVectorAddsToIt) {
  JsonValue target = json(R"({"a":1})");
  convertPropertyToJson(Vector2{2, 3}, target);
  EXPECT_EQ(jsonText(target), R"({"a":1,"x":2,"y":3})");
  convertPropertyToJson(Point_T<int>{3, -4}, target);
  EXPECT_EQ(jsonText(target), R"({"x":3,"y":-4})");
}

}  // namespace
}  // namespace zek
