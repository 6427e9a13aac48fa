#include <gmock/gmock.h>

#include "SampleMessages.h"
#include "core_support/LogCapture.h"
#include "json/HexStreams.h"
#include "platform/Text.h"
#include "support/Peer.h"
#include "zek/core/Exception.h"
#include "zek/core/MessageReader.h"
#include "zek/core/Packet.h"

namespace zek {
namespace {

using test::Box;
using test::hexStream;
using test::Note;
using testing::ElementsAre;

TEST(Message, StreamFormIsTheBaseAndThenTheMembers) {
  const Handle<Box> box = Box::createInstance();
  box->number = 0x0102;
  box->place = {L"ab", 80};
  box->inner = Message::createInstance();

  const auto bytes = hexStream();
  OutputStream output(bytes.get());
  output << box->clone() << Handle<Message>() << static_cast<const Note&>(*box);
  EXPECT_EQ(test::takeHex(*bytes),
            "4F 22 EE 01 00 00 02 01 00 00 04 61 62 50 00 4F 52 59 4B D4 6F 00 02 01 00 00");
  EXPECT_NE(box->clone()->inner.get(), box->inner.get());
}

TEST(Message, AHandleRefusesBadTagsAndUnsuitableClasses) {
  const auto errorOf = []<class M>(const char* hex, Handle<M> handle) -> std::string {
    try {
      InputStream input(hexStream(hex).get());
      input >> handle;
      return handle ? "object" : "null";
    } catch (const Exception& error) {
      return platform::toUtf8(error.description().view());
    }
  };
  const Handle<Message> message = Message::createInstance();
  const std::string text = "TyIs& operator >>(TyIs &,class zek::Message::Handle &)";
  EXPECT_EQ(errorOf("6F", message), "null");
  EXPECT_EQ(errorOf("00", message), text + " Error!");
  EXPECT_EQ(errorOf("4F 78 56 34 12", message), text);
  EXPECT_EQ(errorOf("4F 24 DA 89 EA", message), text);
  EXPECT_EQ(errorOf("4F 52 59 4B D4", Handle<Note>()),
            "TyIs& operator >>(TyIs &,class test::Note::Handle &)");
}

TEST(MessageReader, PopsPythonsRecordsUpToTheNestingLimit) {
  test::Peer python = test::Peer::python("nested_messages.py", {"10000", "65", "64"});
  const auto popNext = [&] {
    PacketReader packets;
    packets.attach(hexStream(python.readLine()).get());
    InputStream body;
    packets >> body;
    return MessageReader::pop(body);
  };
  EXPECT_FALSE(popNext());
  EXPECT_FALSE(popNext());

  Handle<Message> message = popNext();
  for (int level = 0; level < 64; ++level) {
    const Handle<Box> box = message;
    ASSERT_TRUE(box);
    EXPECT_TRUE(box->number == level && box->place.host == L"h" && box->place.port == 80);
    message = box->inner;
  }
  EXPECT_EQ(Handle<Note>(message)->number, 64);
}

TEST(MessageReader, PopReportsUnknownAndShortRecords) {
  test::LogCapture log;
  InputStream input(hexStream("FE FF FF FF 01 02 03").get());
  EXPECT_FALSE(MessageReader::pop(input));
  EXPECT_EQ(input.available(), 3);
  EXPECT_FALSE(MessageReader::pop(input));
  EXPECT_THAT(log.errors(),
              ElementsAre("Error ClassId! 4294967294",
                          "zek::InputStream& operator>>(zek::InputStream &is,uint32_t &i)"));
}

struct MessageParsers : testing::Test {
  void onNote(Note* note) { seen.push_back(note->number); }
  void onNoteOnce(Note*) { reader.clearMessageParser(); }

  bool skipOneByte(const MessageReader::MessagePackage& package) {
    char byte = 0;
    package.stream >> byte;
    seen.push_back(-byte);
    return package.classId == 7;
  }

  bool analyse(const std::string& hex) {
    InputStream input(hexStream(hex).get());
    return reader.analyse(input);
  }

  const std::string note = "2E 5E 34 00 00 05 00 00 00 ";
  MessageReader reader;
  std::vector<int> seen;
};

TEST_F(MessageParsers, TakeTheirRecordsAndLeaveTheRestToTheUnknownHandler) {
  test::LogCapture log;
  reader += MessageParser(this, &MessageParsers::onNote);
  reader.setUnknownPackageHandler({this, &MessageParsers::skipOneByte});
  EXPECT_TRUE(analyse(""));
  EXPECT_TRUE(analyse(note + "07 00 00 00 01" + note));
  EXPECT_FALSE(analyse("08 00 00 00 02" + note));
  EXPECT_THAT(seen, ElementsAre(5, -1, 5, -2));
  EXPECT_THAT(log.errors(), ElementsAre("Unknown message(8)."));
  EXPECT_THAT(log.lines(), testing::Contains(testing::StartsWith("debug: ")));
  EXPECT_THROW(analyse("2E 5E 34 00 00"), Exception);
}

TEST_F(MessageParsers, AreReplacedAndRemovedByClass) {
  const MessageParser first(this, &MessageParsers::onNote);
  const MessageParser second(this, &MessageParsers::onNoteOnce);
  (reader += first) += second;
  EXPECT_EQ(reader.getMessageParserCount(), 1);
  EXPECT_TRUE(reader.getMessageParser(Note::getClassId_()) == second && second != first);
  reader -= first;
  EXPECT_TRUE(reader.getMessageParser(Note::getClassId_()) == MessageParser());

  reader += second;
  reader.setUnknownPackageHandler({this, &MessageParsers::skipOneByte});
  EXPECT_FALSE(analyse(note + "07 00 00 00 01"));
}

/// Whether parsers compare through member functions of their own, which a host can link against.
template <class T>
concept ComparesAsMembers = requires {
  static_cast<bool (T::*)(const T&) const>(&T::operator==);
  static_cast<bool (T::*)(const T&) const>(&T::operator!=);
};

template <class T>
void compareThroughMembers(const T& first, const T& second) {
  if constexpr (ComparesAsMembers<T>) {
    EXPECT_TRUE((first.*&T::operator==)(first));
    EXPECT_FALSE((first.*&T::operator==)(second));
    EXPECT_FALSE((first.*&T::operator!=)(first));
    EXPECT_TRUE((first.*&T::operator!=)(second));
  }
}

TEST_F(MessageParsers, HaveTheComparisonsThatHostsLinkAgainst) {
  EXPECT_TRUE(ComparesAsMembers<MessageParser>);
  compareThroughMembers(MessageParser(this, &MessageParsers::onNote),
                        MessageParser(this, &MessageParsers::onNoteOnce));
}

}  // namespace
}  // namespace zek
