#include <gtest/gtest.h>

#include <algorithm>

#include "core_support/LogCapture.h"
#include "platform/Library.h"
#include "zek/core/PropertyFactory.h"

namespace zek {
namespace {

constexpr const wchar_t* kConvertedTypes[] = {
    L"NetAddress",   L"NetStart",       L"NetShutdown", L"NetAccept", L"NetConnect",
    L"NetConnectOk", L"NetConnectFail", L"NetClose",    L"NetAbort",  L"NetError",
    L"NetClosed",    L"NetSend",        L"NetReceive"};

int convertersFound() {
  int found = 0;
  for (const WideString type : kConvertedTypes) {
    for (const wchar_t* form : {L"", L"Array", L"List"}) {
      found += PropertyFactory::getPropertyConverter(type + form) != nullptr;
    }
  }
  return found;
}

std::vector<WideString> classNames() {
  std::vector<WideString> names;
  Unknown::RtFactory::getRtClassNames(names);
  return names;
}

TEST(NetLoadingTest, RegistersItsTypesForAsLongAsItIsLoaded) {
  const std::vector<WideString> classesBefore = classNames();
  for (int round = 0; round < 2; ++round) {
    {
      const platform::Library library(L"zeknet.dll");
      ASSERT_TRUE(library) << library.error();
      EXPECT_EQ(convertersFound(), 39);
      EXPECT_EQ(std::ranges::count_if(
                    classNames(),
                    [](const WideString& name) { return name.view().starts_with(L"Evt_Net"); }),
                29);

      const Handle<Unknown> byName = Unknown::RtFactory::createClassInstance(L"NetStart");
      const Handle<Unknown> byId = Unknown::RtFactory::createClassInstance(0xC96B6BE0);
      ASSERT_TRUE(byName && byId);
      EXPECT_EQ(byName->getClassId(), 0xC96B6BE0);
      EXPECT_EQ(byId->getClassName().view(), L"NetStart");
    }
    EXPECT_EQ(convertersFound(), 0);
    EXPECT_TRUE(classNames() == classesBefore);
  }
}

TEST(NetLoadingTest, LeavesAnEarlierConverterOfTheSameNameInPlace) {
  test::LogCapture log;
  const auto earlier =
      PropertyConverterUnit<std::vector<std::vector<int>>>::createInstance(L"NetStartArray");
  ASSERT_TRUE(PropertyFactory::setUpPropertyConverter(earlier));

  EXPECT_TRUE(platform::Library(L"zeknet.dll"));
  EXPECT_TRUE(log.contains("Property: (NetStartArray) has been setup error!"));
  EXPECT_EQ(PropertyFactory::getPropertyConverter(L"NetStartArray"), earlier.get());
  EXPECT_EQ(convertersFound(), 1);
  PropertyFactory::tearDownPropertyConverter(L"NetStartArray");
}

}  // namespace
}  // namespace zek
