#include <gmock/gmock.h>

#include <algorithm>
#include <functional>
#include <thread>

#include "SampleMessages.h"
#include "core_support/LogCapture.h"
#include "core_support/ManualClock.h"
#include "message/AllocationFailure.h"
#include "support/Wait.h"
#include "zek/core/Exception.h"
#include "zek/core/MessagePipe.h"
#include "zek/core/PropertyDefinition.h"
#include "zek/core/Thread.h"

namespace test {

/// Writes `size` bytes and then makes the next allocation of a piece of a queue fail, as though
/// memory ran out just as a port queues it.
class Hoard : public zek::Message {
 public:
  ZEK_MESSAGE(Hoard, zek::Message)

  /// The pieces of a port's queue are larger.
  static constexpr std::size_t kPieceSize = 4096;

  std::int32_t size = 0;
  const AllocationFailure* failure = nullptr;
};

ZEK_DEFINE_CUSTOM_MESSAGE(Hoard, size)

void Hoard::importFrom(zek::InputStream& stream) {
  stream >> size;
  std::vector<char> bytes(std::max(size, 0));
  stream.read(bytes.data(), size);
}

void Hoard::exportTo(zek::OutputStream& stream) const {
  stream << size;
  const std::vector<char> bytes(size, 'h');
  stream.write(bytes.data(), size);
  failure->arm(kPieceSize);
}

}  // namespace test

namespace zek {
namespace {

using test::Box;
using test::Faulty;
using test::Note;
using testing::ElementsAre;

/// A port on a clock that only the test moves, and that is about to wrap.
struct Port : testing::Test {
  Port() { dispenser.setMessageHandler(this, &Port::onNote); }

  void onNote(Note* note) {
    seen.push_back(note->number);
    react(note->number);
  }
  void onOther(Message*) { seen.push_back(-1); }

  test::ManualClock clock{0xFFFFFFF0};
  MessagePort port;
  MessageDispenser<void>& dispenser = port.getMessageDispenser();
  std::function<void(int)> react = [](int) {};
  std::vector<int> seen;
};

TEST_F(Port, DispatchesUntilItsTimeIsUp) {
  react = [&](int number) {
    clock.advance(25);
    port.pushMessage(Note::make(number + 1));
  };
  EXPECT_EQ(port.procMessage(50), 0);
  port.pushMessage(Note::make(1));
  EXPECT_EQ(port.procMessage(50), 3);
  EXPECT_EQ(port.procMessage(0), 1);
  EXPECT_THAT(seen, ElementsAre(1, 2, 3, 4));
}

TEST_F(Port, ABadMessageEndsThePassAndCostsOnlyItself) {
  test::LogCapture log;
  react = [](int number) {
    if (number == 0) throw Exception(L"Cannot be handled.");
  };
  const Handle<Message> bad[] = {Handle<Message>(), Box::createInstance(), Note::make(0),
                                 Faulty::make(0, 3), Faulty::make(9000, 1)};
  for (const Handle<Message>& message : bad) {
    EXPECT_TRUE(port.pushMessage(message));
    EXPECT_TRUE(port.pushMessage(Note::make(1)));
  }
  EXPECT_FALSE(port.pushMessage(Faulty::make(-1, 0)));
  port.pushMessage(Note::make(2));

  for (const int count : {0, 1, 1, 1, 1, 2, 0}) EXPECT_EQ(port.procMessage(50), count);
  EXPECT_THAT(seen, ElementsAre(1, 1, 0, 1, 1, 1, 2));
  EXPECT_THAT(
      log.errors(),
      ElementsAre("Cannot be written.", "void MessageHandler::dispatchMessage( class test::Box )",
                  "Cannot be handled.",
                  "zek::InputStream& operator>>(zek::InputStream &is,char &i)",
                  "void MessageHandler::dispatchMessage( class test::Faulty )"));
}

TEST_F(Port, HasADefaultHandlerAndCanBeClearedFromInsideAHandler) {
  dispenser.setDefaultMessageHandler({this, &Port::onOther});
  react = [&](int) { dispenser.clearMessageHandlers(); };
  port.pushMessage(Box::createInstance());
  port.pushMessage(Note::make(1));
  port.pushMessage(Note::make(2));
  EXPECT_EQ(port.procMessage(50), 2);
  EXPECT_THAT(seen, ElementsAre(-1, 1));
  EXPECT_FALSE(dispenser.findMessageHandler(Note::getClassId_()));
}

// The large message is more than the spare pieces of all queues can hold, so that its queue
// needs new ones.
TEST_F(Port, QueuesNothingOfAMessageThatItCannotQueueWholeAndGoesOn) {
  if (!test::AllocationFailure::isAvailable()) {
    GTEST_SKIP() << "A DLL allocates through the C++ library's own operator new, which this "
                    "program cannot replace to make an allocation fail.";
  }
  constexpr int kSize = 3 << 20;
  test::LogCapture log;
  EXPECT_TRUE(port.pushMessage(Note::make(1)));
  for (const int next : {2, 3}) {
    const test::AllocationFailure failure;
    const Handle<test::Hoard> hoard = test::Hoard::createInstance();
    hoard->size = kSize;
    hoard->failure = &failure;
    EXPECT_FALSE(port.pushMessage(hoard));
    EXPECT_TRUE(failure.happened());
    EXPECT_TRUE(port.pushMessage(Note::make(next)));
  }
  EXPECT_EQ(port.procMessage(0), 3);
  EXPECT_THAT(seen, ElementsAre(1, 2, 3));
  EXPECT_FALSE(port.popMessage());
  const char* const refused = "OutputStream& operator <<(OutputStream &,InputStream &)";
  EXPECT_THAT(log.errors(), ElementsAre("Create memory cache error!", refused,
                                        "Create memory cache error!", refused));
}

/// A message whose stream form holds `handles` handles, each inside the one before: boxes around a
/// note.
Handle<Message> nestedMessage(int handles) {
  Handle<Message> message = Note::make(handles);
  for (int level = handles - 1; level > 0; --level) {
    const Handle<Box> box = Box::createInstance();
    box->number = level;
    box->inner = message;
    message = box;
  }
  return message;
}

TEST_F(Port, RefusesAMessageNestedDeeperThanItCanRead) {
  test::LogCapture log;
  const Handle<Message> tooDeep = nestedMessage(65);
  EXPECT_FALSE(port.pushMessage(tooDeep));
  EXPECT_FALSE(port.pushMessage(tooDeep));
  EXPECT_TRUE(port.pushMessage(Note::make(1)));
  EXPECT_TRUE(port.pushMessage(Handle<Box>(tooDeep)->inner));
  EXPECT_TRUE(port.pushMessage(nestedMessage(64)));
  EXPECT_THAT(log.errors(),
              ElementsAre("Messages nest more than 64 deep.", "Messages nest more than 64 deep."));

  const Handle<Note> first = port.popMessage();
  ASSERT_TRUE(first);
  EXPECT_EQ(first->number, 1);
  for (const int innermost : {65, 64}) {
    Handle<Message> message = port.popMessage();
    int handles = 1;
    for (; Handle<Box>(message); ++handles) message = Handle<Box>(message)->inner;
    EXPECT_EQ(handles, 64);
    ASSERT_TRUE(Handle<Note>(message));
    EXPECT_EQ(Handle<Note>(message)->number, innermost);
  }
  EXPECT_FALSE(port.popMessage());
  EXPECT_EQ(log.errors().size(), 2u);
}

constexpr int kSenders = 4;
constexpr int kNotesEach = 25'000;

/// Drains its pipe on its own thread, and answers each sender's last note.
struct Receiver : System {
  Receiver() {
    pipe.getServerPort().getMessageDispenser().setMessageHandler(this, &Receiver::onNote);
  }

  void onTick(unsigned int) override {
    if (pipe.getServerPort().procMessage(50) == 0) sleep(1);
  }

  void onNote(Note* note) {
    if (note->number == expected[note->sender]) ++expected[note->sender];
    if (note->number == kNotesEach - 1) pipe.getClientPort().pushMessage(note);
  }

  MessagePipe pipe;
  int expected[kSenders] = {};
};

TEST(MessagePipe, CarriesCopiesInEachSendersOrder) {
  const Handle<Receiver> receiver = new Receiver;
  const Handle<Thread> thread = Thread::createInstance();
  ASSERT_TRUE(thread->start(receiver));

  std::vector<std::jthread> senders;
  for (std::uint8_t sender = 0; sender < kSenders; ++sender) {
    senders.emplace_back([&receiver, note = Note::make(0, sender)] {
      for (; note->number < kNotesEach; ++note->number) {
        receiver->pipe.getServerPort().pushMessage(note);
      }
    });
  }
  int answers = 0;
  EXPECT_TRUE(test::waitUntil(
      [&] { return receiver->pipe.getClientPort().popMessage() && ++answers == kSenders; }));
  thread->shutdown();
  EXPECT_THAT(receiver->expected, testing::Each(kNotesEach));
}

}  // namespace
}  // namespace zek
