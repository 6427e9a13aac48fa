#include "zek/core/Unknown.h"

#include <gmock/gmock.h>

#include <algorithm>
#include <type_traits>
#include <utility>

#include "core_support/LogCapture.h"
#include "support/Peer.h"
#include "support/VirtualSlots.h"
#include "zek/core/DllModule.h"
#include "zek/core/Event.h"
#include "zek/core/Exception.h"
#include "zek/core/MemoryStream.h"
#include "zek/core/Stream.h"

namespace zek {

/// Claims whatever name, id and timestamp it is told to. Each `kType` is a class of its own.
template <int kType>
struct Claimant : virtual Unknown {
  static Handle<Unknown> make(const wchar_t* name, unsigned int id, const wchar_t* stamp = L"") {
    const Handle<Claimant> object = new Claimant;
    object->name = name;
    object->id = id;
    object->stamp = stamp;
    return object;
  }

  const WideString& getClassName() const override { return name; }
  unsigned int getClassId() const override { return id; }
  const wchar_t* getClassTimestamp() const override { return stamp; }

  WideString name;
  unsigned int id = 0;
  const wchar_t* stamp = nullptr;
};

namespace {

using Factory = Unknown::RtFactory;
using testing::ElementsAre;

struct Counted : virtual Unknown {
  explicit Counted(int& destructions) : destructions(&destructions) {}
  ~Counted() override { ++*destructions; }

  int* destructions;
};

TEST(Unknown, GoesWithItsLastHandle) {
  int destructions = 0;
  Handle<Counted> first = new Counted(destructions);
  Handle<Unknown> second = first;
  EXPECT_EQ(first->getReferenceCount(), 2);
  EXPECT_TRUE(Handle<Event>(second).isNull());
  EXPECT_EQ(Handle<Counted>(second), first);

  first = nullptr;
  second = second.get();
  EXPECT_EQ(destructions, 0);
  second = nullptr;
  EXPECT_EQ(destructions, 1);
}

TEST(Unknown, MovesBetweenKindsOfHandleOnlyWhenTheObjectIsOfTheKind) {
  int destructions = 0;
  Handle<Unknown> held = new Counted(destructions);
  const Handle<Event> event = std::move(held);
  EXPECT_TRUE(event.isNull());
  ASSERT_FALSE(held.isNull());
  EXPECT_EQ(held->getReferenceCount(), 1);

  Counted* const object = dynamic_cast<Counted*>(held.get());
  Handle<Counted> counted = std::move(held);
  EXPECT_TRUE(held.isNull());
  EXPECT_EQ(counted.get(), object);
  EXPECT_EQ(counted->getReferenceCount(), 1);
  counted = nullptr;
  EXPECT_EQ(destructions, 1);
}

TEST(Unknown, NeverCopiesItsCount) {
  int destructions = 0;
  const Handle<Counted> held = new Counted(destructions);
  Counted copy(*held);
  EXPECT_EQ(copy.getReferenceCount(), 0);
  *held = copy;
  EXPECT_EQ(held->getReferenceCount(), 1);
}

TEST(Unknown, KeepsItsVirtualsInTheOrderThatHostsCallThem) {
  EXPECT_EQ(test::tableEntryOf(&Unknown::getClassTimestamp), 0);
  EXPECT_EQ(test::tableEntryOf(&Unknown::getClassName), 1);
  EXPECT_EQ(test::tableEntryOf(&Unknown::getClassId), 2);
  EXPECT_EQ(test::tableEntryOf(&Unknown::rtCreateInstance), 3);
  EXPECT_EQ(test::tableEntryOf(&Unknown::importFrom), 6);
  EXPECT_EQ(test::tableEntryOf(&Unknown::exportTo), 7);

  EXPECT_TRUE(
      (std::is_same_v<decltype(&Unknown::rtCreateInstance), Handle<Unknown> (Unknown::*)()>));
  EXPECT_TRUE(
      (std::is_same_v<decltype(&Unknown::getClassType), Unknown::ClassType (Unknown::*)()>));
}

TEST(Unknown, RefusesToCloneAClassThatIsNotRegistered) {
  test::LogCapture log;
  EXPECT_TRUE(Claimant<0>::make(L"A", 65)->clone().isNull());
  EXPECT_THAT(log.errors(),
              ElementsAre("Call rtCreateInstance(A) error! typeid(class zek::Claimant<0>)"));
}

TEST(ClassRegistry, ComputesTheIdsThatPeersKnow) {
  const std::pair<const wchar_t*, unsigned int> ids[] = {
      {L"Unknown", 0xF528BA83},       {L"Event", 0x0778A305}, {L"Message", 0xD44B5952},
      {L"MemoryStream", 0xD99D97C0},  {L"A", 0x41},           {L"", 0xFFFFFFFF},
      {L"\u00e9", 0xC3 + (0xA9 << 5)}};
  for (const auto& [name, id] : ids) {
    EXPECT_EQ(Unknown::ClassType(WideString(name)).getClassId(), id);
  }
  EXPECT_EQ(Event::createInstance()->getClassType().getClassId(), 0x0778A305u);
  EXPECT_EQ(Unknown::ClassType(nullptr).getClassId(), 0u);
}

TEST(ClassRegistry, ListsAndCreatesTheLibrarysClasses) {
  std::vector<WideString> names{L"stale"};
  Factory::getRtClassNames(names);
  EXPECT_TRUE(std::ranges::is_sorted(names));
  for (const WideString& name : names) {
    const Handle<Unknown> object = Unknown::ClassType(name).createInstance();
    ASSERT_TRUE(object);
    EXPECT_STREQ(object->getClassName(), name);
  }
  EXPECT_TRUE(Handle<Event>(Factory::createClassInstance(L"Event")));
  EXPECT_TRUE(Handle<MemoryStream>(Factory::createClassInstance(0xD99D97C0)));
}

TEST(ClassRegistry, ReportsConflictsAndKeepsTheFirstCreator) {
  test::LogCapture log;
  const Factory::Creator first = [] { return Claimant<0>::make(L"A", 65); };
  ASSERT_TRUE(Factory::setupCreator(first));
  EXPECT_FALSE(Factory::setupCreator(first));
  EXPECT_FALSE(Factory::setupCreator([] { return Claimant<1>::make(L"B", 65); }));
  EXPECT_FALSE(Factory::setupCreator([] { return Claimant<1>::make(L"A", 66); }));
  EXPECT_FALSE(Factory::setupCreator([] { return Claimant<1>::make(L"A", 65); }));
  EXPECT_THAT(log.errors(),
              ElementsAre("RTTI: (B) setup error! ClassId(65)", "RTTI: (A) setup error!",
                          "RTTI: (class zek::Claimant<1>) setup collision! "
                          "has setup(class zek::Claimant<0>)"));

  testing::internal::CaptureStdout();
  EXPECT_FALSE(Factory::setupCreator([] { return Claimant<0>::make(L"A", 65, L"later"); }));
  // Windows writes only to a real console.
  EXPECT_EQ(testing::internal::GetCapturedStdout(),
            test::onWindows() ? "" : "\nRTTI: (A) has been setup!");

  EXPECT_TRUE(Handle<Claimant<0>>(Factory::createClassInstance(65)));
  Factory::unsetupCreator(L"A");
  EXPECT_FALSE(Factory::createClassInstance(65));
}

TEST(ClassRegistry, HoldsAnotherLibrarysClassWhileThatIsLoaded) {
  constexpr unsigned int kId = classIdOf("SampleRecord");
  const Handle<DllModule> plugin = DllModule::createInstance();
  ASSERT_TRUE(plugin->load(L"sampleplugin.dll"));
  {
    const Handle<Unknown> record = Factory::createClassInstance(L"SampleRecord");
    ASSERT_TRUE(record);
    EXPECT_STREQ(Factory::createClassInstance(kId)->getClassName(), L"SampleRecord");

    const Handle<MemoryStream> bytes = MemoryStream::createInstance();
    OutputStream output(bytes.get());
    InputStream input(bytes.get());
    output << 42;
    record->importFrom(input);
    record->clone()->exportTo(output);
    std::int32_t cloned = 0;
    input >> cloned;
    EXPECT_EQ(cloned, 42);

    output << -1;
    EXPECT_THROW(record->importFrom(input), Exception);
  }
  plugin->unload();
  EXPECT_FALSE(Factory::createClassInstance(L"SampleRecord"));
  EXPECT_FALSE(Factory::createClassInstance(kId));
}

}  // namespace
}  // namespace zek
