#include <gtest/gtest.h>

#include <set>

#include "zek/net/Registration.h"

namespace zek {
namespace {

template <class X>
unsigned int checkRegistration() {
  const Handle<X> object = Unknown::RtFactory::createClassInstance(X::getClassName_());
  EXPECT_TRUE(X::g_setUpCreator_ && object) << X::getClassName_().getBuffer();
  EXPECT_STREQ(X::createInstance()->getClassTimestamp(), L"Mon Dec  9 15:18:38 2019");
  return X::getClassId_();
}

template <class... Classes>
std::set<unsigned int> checkRegistrations(ClassList<Classes...>) {
  return {checkRegistration<Classes>()...};
}

TEST(NetEventsTest, EveryEventAndMessageIsRegisteredUnderAnIdOfItsOwn) {
  readNetRegistrationFlags();
  std::set<unsigned int> ids = checkRegistrations(NetEventClasses());
  ids.merge(checkRegistrations(NetMessageClasses()));
  EXPECT_EQ(ids.size(), 29 + 12);
  EXPECT_EQ(Evt_NetStart::getClassId_(), 0xBE63B9D9);
  EXPECT_EQ(Evt_NetTcpAccept::getClassId_(), 0x9996C2FC);
}

TEST(NetEventsTest, CopiesCarryTheFieldsButClonesDoNot) {
  const auto event = Evt_NetAccept::createInstance(), copy = Evt_NetAccept::createInstance();
  event->addr = {L"10.0.0.7", 3500};
  *copy = *event;
  EXPECT_TRUE(copy->addr == event->addr);

  const Handle<Evt_NetAccept> clone = event->clone();
  ASSERT_TRUE(clone);
  EXPECT_TRUE(clone->addr.isInvalid());
}

}  // namespace
}  // namespace zek
