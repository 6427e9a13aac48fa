#include "zek/core/Event.h"

#include <gtest/gtest.h>

#include <functional>

namespace zek {

class Knock : public Event {
 public:
  ZEK_CLASS(Knock)

  int count = 0;
};

ZEK_DEFINE_CLASS(Knock)

namespace {

/// Three handlers that note their calls; B also does what the test asks.
class EventTest : public testing::Test {
 protected:
  void onA(const Knock* knock) { calls += 'A' + std::to_string(knock->count); }
  void onB(const Knock*) {
    calls += 'B';
    duringB();
  }
  void onC(const Knock*) { calls += 'C'; }
  void onAny(const Event*) { calls += 'E'; }

  std::string send() {
    Knock knock;
    knock.count = 2;
    dispenser->sendEvent(&knock);
    return std::exchange(calls, {});
  }

  const EventHandler a{this, &EventTest::onA}, b{this, &EventTest::onB}, c{this, &EventTest::onC};
  const EventHandler any{this, &EventTest::onAny};
  std::unique_ptr<EventDispenser> dispenser = std::make_unique<EventDispenser>();
  std::function<void()> duringB = [] {};
  std::string calls;
};

TEST_F(EventTest, CallsEachHandlerOfTheExactClassOnceInOrder) {
  for (const EventHandler& handler : {c, any, a, c}) {
    EXPECT_TRUE(dispenser->addEventHandler(handler));
  }
  *dispenser -= b;
  EXPECT_EQ(send(), "CA2");

  *dispenser += EventHandler(Knock::getClassId_(), any.getCallbackHandler());
  dispenser->sendEvent(Event::createInstance());
  EXPECT_EQ(send(), "ECA2E");

  dispenser->clear();
  EXPECT_EQ(send(), "");
}

TEST_F(EventTest, AHandlerMayRemoveItselfOrAnother) {
  ((*dispenser += a) += b) += c;
  duringB = [&] { *dispenser -= b; };
  EXPECT_EQ(send(), "A2BC");
  EXPECT_EQ(send(), "A2C");

  ((*dispenser -= c) += b) += c;
  duringB = [&] { *dispenser -= c; };
  EXPECT_EQ(send(), "A2B");
}

TEST_F(EventTest, AHandlerAddedMeanwhileIsCalledUnlessTheLastOneAddedIt) {
  duringB = [&] { *dispenser += c; };
  (*dispenser += b) += a;
  EXPECT_EQ(send(), "BA2C");

  dispenser->clear();
  (*dispenser += a) += b;
  EXPECT_EQ(send(), "A2B");
  EXPECT_EQ(send(), "A2BC");
}

TEST_F(EventTest, AHandlerMayThrowOrDestroyTheDispenser) {
  (*dispenser += b) += c;
  duringB = [] { throw 1; };
  EXPECT_THROW(send(), int);
  duringB = [&] { dispenser.reset(); };
  EXPECT_EQ(send(), "BBC");
}

TEST_F(EventTest, HandlersAreOrderedByClassAndThenByCallback) {
  EXPECT_LT(EventHandler(1, b.getCallbackHandler()), EventHandler(2, a.getCallbackHandler()));
  EXPECT_NE(a < b, b < a);
  EventHandler copy = a;
  EXPECT_TRUE(copy == a && copy <= a);
  copy.setNull();
  EXPECT_TRUE(copy.isNull() && copy != a);
}

/// Whether `T` has each comparison as a member function of its own, which a host can link against.
template <class T>
concept ComparesAsMembers = requires {
  static_cast<bool (T::*)(const T&) const>(&T::operator==);
  static_cast<bool (T::*)(const T&) const>(&T::operator!=);
  static_cast<bool (T::*)(const T&) const>(&T::operator<);
  static_cast<bool (T::*)(const T&) const>(&T::operator>);
  static_cast<bool (T::*)(const T&) const>(&T::operator<=);
  static_cast<bool (T::*)(const T&) const>(&T::operator>=);
};

/// Compares `first` with itself and with `second`, which comes after it, through each member.
template <class T>
void compareThroughMembers(const T& first, const T& second) {
  if constexpr (ComparesAsMembers<T>) {
    using Compare = bool (T::*)(const T&) const;
    const struct {
      Compare compare;
      bool same, before, after;  // first against itself, first against second, and back
    } cases[] = {
        {&T::operator==, true, false, false}, {&T::operator!=, false, true, true},
        {&T::operator<, false, true, false},  {&T::operator>, false, false, true},
        {&T::operator<=, true, true, false},  {&T::operator>=, true, false, true},
    };
    for (const auto& c : cases) {
      SCOPED_TRACE(&c - cases);
      EXPECT_EQ((first.*c.compare)(first), c.same);
      EXPECT_EQ((first.*c.compare)(second), c.before);
      EXPECT_EQ((second.*c.compare)(first), c.after);
    }
  }
}

TEST_F(EventTest, HandlersHaveTheComparisonsThatHostsLinkAgainst) {
  EXPECT_TRUE(ComparesAsMembers<EventHandler>);
  compareThroughMembers(EventHandler(1, b.getCallbackHandler()),
                        EventHandler(2, a.getCallbackHandler()));
}

}  // namespace
}  // namespace zek
