#include "zek/net/NetAddress.h"

#include <gtest/gtest.h>

#include "zek/core/Json.h"
#include "zek/core/PropertyFactory.h"

namespace zek {
namespace {

template <class T>
void importJson(const wchar_t* converter, const wchar_t* text, T& value) {
  JsonValue json;
  ASSERT_TRUE(Json::parseValue(text, json));
  PropertyFactory::getPropertyConverter(converter)->set(toVoid(&value), json);
}

TEST(NetAddressTest, IsAValueWhoseHostIgnoresCase) {
  EXPECT_TRUE(NetAddress().isInvalid());
  EXPECT_FALSE(NetAddress(L"", 80).isInvalid());
  EXPECT_FALSE(NetAddress(L"host", 0).isInvalid());
  EXPECT_EQ(NetAddress().toString().view(), L":0");

  NetAddress address(L"ABC.local", 65535);
  // An address has no move of its own, so the one it was moved from keeps its value.
  const NetAddress moved = std::move(address);               // NOLINT(performance-move-const-arg)
  EXPECT_EQ(address.toString().view(), L"ABC.local:65535");  // NOLINT(bugprone-use-after-move)
  EXPECT_TRUE(moved == NetAddress(L"abc.LOCAL", 65535));
  EXPECT_TRUE(moved != NetAddress(L"ABC.local", 80));
  EXPECT_TRUE(moved != NetAddress(L"ABD.local", 65535));
}

TEST(NetAddressTest, ImportsWhatAnObjectHasAndRefusesOtherValues) {
  std::vector<NetAddress> addresses;
  importJson(L"NetAddressArray", LR"([{"ip":"10.0.0.7","port":80,"x":1},{"port":"8080"},{}])",
             addresses);
  EXPECT_TRUE(addresses == (std::vector<NetAddress>{{L"10.0.0.7", 80}, {L"", 8080}, {}}));

  for (const wchar_t* text : {L"[]", L"5", LR"("10.0.0.7:80")", L"null"}) {
    NetAddress address(L"before", 1);
    try {
      importJson(L"NetAddress", text, address);
      ADD_FAILURE() << text;
    } catch (const Exception& exception) {
      EXPECT_EQ(exception.description().view(), L"Invalid NetAddress.");
    }
    EXPECT_TRUE(address.isInvalid());
  }
}

TEST(NetAddressTest, ExportKeepsTheOtherMembersOfItsTarget) {
  JsonValue json;
  json[L"name"] = L"zone";
  convertPropertyToJson(NetAddress(L"a", 65535), json);
  EXPECT_EQ(Json::convertToString(json, false).view(), LR"({"ip":"a","name":"zone","port":65535})");
  EXPECT_EQ(json[L"port"].type(), JsonValue::intValue);
}

}  // namespace
}  // namespace zek
