#include "zek/core/App.h"

#include <gmock/gmock.h>

#include "core_support/LogCapture.h"
#include "core_support/ManualSystem.h"
#include "support/Peer.h"
#include "support/Wait.h"
#include "zek/core/Exception.h"
#include "zek/core/MemoryStream.h"

namespace zek {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;
using Lines = std::vector<std::wstring>;

/// Knows the commands "echo" and "throw".
struct EchoBox : AppBox {
  static Handle<AppBox> create(const wchar_t* name, const wchar_t* parameters) {
    return new EchoBox(name, parameters);
  }

  EchoBox(const wchar_t* name, const wchar_t* parameters) : AppBox(name, parameters) {}

  bool docmd(AppPipe* pipe, wchar_t** argv, int argc) override {
    const WideString command = argv[0];
    if (command == L"throw") throw Exception(L"On purpose");
    if (command != L"echo") return AppBox::docmd(pipe, argv, argc);
    for (int i = 1; i < argc; ++i) pipe->write(argv[i]);
    return true;
  }
};

Lines waiting(AppPipe* pipe) {
  Lines lines;
  for (WideString line; pipe->read(line);) lines.emplace_back(line.view());
  return lines;
}

TEST(AppBox, AnswersEachLineOnItsOwnPipe) {
  test::LogCapture log;
  test::ManualSystem<EchoBox> box(L"echo", L"");
  const Handle<App> client = App::createInstance(nullptr, box);
  const Handle<App> bystander = App::createInstance(nullptr, box);
  box->onTick(0);
  EXPECT_THAT(waiting(client->getPipe()), ElementsAre(L"$HELLO"));

  const std::pair<const wchar_t*, Lines> cases[] = {
      {L"$COMMAND echo \"a b\" 指令", {L"$BEGIN echo", L"a b", L"指令", L"$END OK"}},
      {L"$COMMAND run a b", {L"$BEGIN run", L"$END FAILED", L"$NOTHING"}},
      {L"$COMMAND ", {L"$BEGIN ", L"$END FAILED", L"$NOTHING"}},
      {L"$COMMAND throw", {L"$BEGIN throw", L"$END FAILED"}},
      {L"$COMMAND", {L"$NOTHING"}},
      {L"$TEXT hello", {L"$NOTHING"}},
  };
  for (const auto& [line, answers] : cases) {
    client->getPipe()->write(line);
    box->onTick(0);
    EXPECT_EQ(waiting(client->getPipe()), answers);
  }
  EXPECT_THAT(log.errors(), ElementsAre("On purpose"));
  box.finish();
  EXPECT_THAT(waiting(bystander->getPipe()), ElementsAre(L"$HELLO", L"$BYE"));
}

TEST(AppBox, GreetsAndDismissesAClientThatLeftWithinOneTick) {
  test::ManualSystem<EchoBox> box(L"echo", L"");
  const Handle<AppPipe> pipe = App::createInstance(nullptr, box)->getPipe();
  pipe->write(L"unheard");
  box->onTick(0);
  box.finish();
  EXPECT_THAT(waiting(pipe), ElementsAre(L"$HELLO", L"$BYE"));
}

TEST(Apps, RunOnThreadsAndAreFoundByTheirNewestName) {
  EXPECT_FALSE(startApp(L"echo", L"one", L""));
  EXPECT_TRUE(setUpApp(L"echo", EchoBox::create) && setUpApp(L"echo", EchoBox::create));
  testing::internal::CaptureStdout();
  EXPECT_FALSE(setUpApp(L"echo", [](const wchar_t*, const wchar_t*) { return Handle<AppBox>(); }));
  // Windows writes only to a real console.
  EXPECT_EQ(testing::internal::GetCapturedStdout(),
            test::onWindows() ? "" : "\nApp: (echo) has been setup!");
  const Handle<App> older = startApp(L"echo", L"one", L"older");
  const Handle<App> newer = startApp(L"echo", L"one", L"newer");
  tearDownApp(L"echo");
  EXPECT_FALSE(startApp(L"echo", L"two", L""));

  exitApp(older);
  EXPECT_THAT(waiting(older->getPipe()), ElementsAre(L"$HELLO", L"$BYE"));
  const Handle<App> found = getApp(L"one");
  ASSERT_TRUE(found);
  EXPECT_STREQ(found->getAppBox()->getParameters(), L"newer");

  found->getPipe()->write(L"$COMMAND echo");
  WideString line;
  EXPECT_TRUE(test::waitUntil([&] { return found->getPipe()->read(line) && line == L"$END OK"; }));
  exitApp(found);
  EXPECT_THAT(waiting(newer->getPipe()), ElementsAre(L"$HELLO", L"$BYE"));
  EXPECT_FALSE(getApp(L"one"));
}

TEST(Pipes, ForwardEachSideAndReportABrokenLine) {
  test::LogCapture log;
  const Handle<MemoryStream> in = MemoryStream::createInstance();
  const Handle<MemoryStream> out = MemoryStream::createInstance();
  const SharedPtr<Mutex> lock = new Mutex;
  const Handle<MutexPipe> pipe = MutexPipe::createInstance(in, lock, out, lock);
  in->write("abc", 3);
  char bytes[3] = {};
  EXPECT_EQ(pipe->peek(bytes, 1), 1);
  EXPECT_EQ(pipe->read(bytes + 1, 1), 1);
  EXPECT_STREQ(bytes, "aa");
  EXPECT_EQ(pipe->available(), 2);
  EXPECT_EQ(pipe->write("\x06", 1), 1);

  const Handle<AppPipe> lines = AppPipe::createInstance(out, lock, nullptr, {});
  EXPECT_THAT(waiting(lines), IsEmpty());
  EXPECT_FALSE(lines->write(L"nowhere"));
  EXPECT_EQ(log.errors().size(), 2u);
}

}  // namespace
}  // namespace zek
