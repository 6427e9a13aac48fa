#include "zek/net/NetMessages.h"

#include <gtest/gtest.h>

#include <thread>

#include "net/Streams.h"
#include "platform/Text.h"
#include "support/Wait.h"
#include "zek/core/Json.h"
#include "zek/core/MessagePipe.h"
#include "zek/core/PropertyHelper.h"

namespace zek {
namespace {

const std::string kClient = "01 02 03 04 05 06 07 08 09 0A 0B 0C 0D 0E 0F 10 ";
const std::string kPeer = "F1 F2 F3 F4 F5 F6 F7 F8 F9 FA FB FC FD FE FF F0 ";
const std::string kAddress = "10 31 30 2E 30 2E 30 2E 37 AC 0D ";
const std::string kStart = kPeer + "90 1F ";
const std::string kStartHandle = "4F E0 6B 6B C9 " + kStart;
const std::string kSendTag = "4F 52 5D 7B E2 ";

Uuid uuidOf(const std::string& hex) {
  Uuid id;
  test::unstream(test::fromHex(hex), id);
  return id;
}

/// A message with something other than the default in each of its fields.
template <class M>
Handle<M> filled() {
  Handle<M> m = M::createInstance();
  if constexpr (requires { m->clientId; }) m->clientId = uuidOf(kClient);
  if constexpr (requires { m->peerSocketId; }) m->peerSocketId = uuidOf(kPeer);
  if constexpr (requires { m->socketId; }) m->socketId = uuidOf(kPeer);
  if constexpr (requires { m->port; }) m->port = 8080;
  if constexpr (requires { m->addr; }) m->addr = {L"10.0.0.7", 3500};
  if constexpr (requires { m->msg; }) m->msg = filled<NetStart>();
  return m;
}

struct Sample {
  Handle<Message> message;
  std::string content;
  std::string keys;
};

std::vector<Sample> samples() {
  return {
      {filled<NetStart>(), kStart, " port socketId"},
      {filled<NetShutdown>(), "", ""},
      {filled<NetAccept>(), kClient + kAddress + kPeer, " addr clientId peerSocketId"},
      {filled<NetConnect>(), kClient + kAddress + kPeer, " addr clientId peerSocketId"},
      {filled<NetConnectOk>(), kClient + kPeer, " clientId peerSocketId"},
      {filled<NetConnectFail>(), kClient, " clientId"},
      {filled<NetClose>(), kClient, " clientId"},
      {filled<NetAbort>(), kClient, " clientId"},
      {filled<NetError>(), kClient, " clientId"},
      {filled<NetClosed>(), kClient, " clientId"},
      {filled<NetSend>(), kClient + kStartHandle, " clientId msg"},
      {filled<NetReceive>(), kClient + kStartHandle, " clientId msg"},
  };
}

void expectCopyOf(const Sample& sample, const Handle<Message>& message) {
  constexpr int kTagAndClassId = 5;
  SCOPED_TRACE(platform::toUtf8(sample.message->getClassName().view()));
  ASSERT_TRUE(message);
  EXPECT_EQ(message->getClassId(), sample.message->getClassId());
  const test::Bytes bytes = test::streamed(message);
  EXPECT_EQ(test::toHex({bytes.begin() + kTagAndClassId, bytes.end()}),
            test::toHex(test::fromHex(sample.content)));
}

TEST(NetMessagesTest, CrossAPipeBetweenThreadsAsTheirExactBytes) {
  MessagePipe pipe;
  const std::jthread sender([&] {
    for (const Sample& sample : samples()) pipe.getClientPort().pushMessage(sample.message);
  });
  for (const Sample& sample : samples()) {
    Handle<Message> message;
    test::waitUntil([&] { return !(message = pipe.getClientPort().popMessage()).isNull(); });
    expectCopyOf(sample, message);
  }
}

TEST(NetMessagesTest, SurviveJson) {
  for (const Sample& sample : samples()) {
    const WideString text = PropertyHelper::convertToString(sample.message, false);
    expectCopyOf(sample, PropertyHelper::convertToClass(text));

    JsonValue json;
    sample.message->exportProperty(json);
    std::string keys;
    for (const auto& [key, value] : json.getMembers()) keys += " " + platform::toUtf8(key.view());
    EXPECT_EQ(keys, " __class__" + sample.keys);
  }
}

TEST(NetMessagesTest, AnImportReplacesTheInnerMessageOnlyByAMessage) {
  const Handle<NetSend> send = filled<NetSend>();
  const Handle<Message> before = send->msg;
  const auto importInner = [&](const WideString& text) {
    JsonValue json;
    ASSERT_TRUE(Json::parseValue(L"{\"msg\":" + text + L"}", json));
    send->importProperty(json);
  };
  for (const wchar_t* text : {L"null", LR"({"port":1})", LR"({"__class__":"Property"})",
                              LR"({"__class__":"NetAddress"})"}) {
    importInner(text);
    EXPECT_EQ(send->msg.get(), before.get()) << text;
  }
  importInner(LR"({"__class__":"NetStart","port":"81"})");
  EXPECT_EQ(Handle<NetStart>(send->msg)->port, 81);
}

TEST(NetMessagesTest, CopiesAndMovesShareTheInnerMessageAndClonesDoNot) {
  const Handle<NetSend> send = filled<NetSend>();
  // NOLINTNEXTLINE(performance-move-const-arg): a message has no move of its own.
  const NetSend moved = std::move(*send);
  ASSERT_TRUE(send->msg);
  EXPECT_EQ(moved.msg.get(), send->msg.get());

  const Handle<NetSend> clone = send->clone();
  EXPECT_NE(clone->msg.get(), send->msg.get());
  EXPECT_EQ(test::streamed(clone), test::streamed(send));

  test::unstream(test::fromHex(kClient + "6F"), *clone);
  EXPECT_FALSE(clone->msg);

  // Assigned to itself and to another, a message keeps its own count and shares its inner one.
  const Handle<Message> inner = send->msg;
  const int innerCount = inner->getReferenceCount(), ownCount = send->getReferenceCount();
  NetSend& self = *send;
  *send = self;
  EXPECT_EQ(send->msg.get(), inner.get());
  EXPECT_EQ(inner->getReferenceCount(), innerCount);
  EXPECT_EQ(send->getReferenceCount(), ownCount);
  *clone = *send;
  EXPECT_EQ(clone->msg.get(), inner.get());
  EXPECT_EQ(inner->getReferenceCount(), innerCount + 1);
  EXPECT_EQ(clone->getReferenceCount(), 1);
}

TEST(NetMessagesTest, MalformedBytesThrow) {
  std::string nested;
  for (int depth = 0; depth < 100'000; ++depth) nested += kClient + kSendTag;
  const std::string eventHandle = "4F D9 B9 63 BE";
  for (const std::string& hex : {std::string("01 02 03"), kClient, kClient + "58",
                                 kClient + eventHandle, nested + kClient + "6F"}) {
    EXPECT_THROW(test::unstream(test::fromHex(hex), *NetSend::createInstance()), Exception)
        << hex.substr(0, 80);
  }
}

}  // namespace
}  // namespace zek
