#include "zek/core/Log.h"

#include <gmock/gmock.h>

#include <functional>
#include <stdexcept>
#include <thread>

#include "core_support/LogCapture.h"
#include "platform/Format.h"
#include "zek/core/DllModule.h"
#include "zek/core/Exception.h"

namespace zek {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;

/// Keeps the messages and parameters, and then does what the test asks.
struct Listener final : LogListener {
  explicit Listener(
      const wchar_t* name, std::function<void()> action = [] {})
      : name(name), action(std::move(action)) {
    Log::addListener(this);
  }
  ~Listener() { Log::removeListener(this); }

  const wchar_t* getName() override { return name; }
  void setparam(const wchar_t* text) override { message(text); }
  void message(const wchar_t* text) override {
    texts.push_back(text);
    action();
  }
  void error(const wchar_t*) override {}
  void warning(const wchar_t*) override {}
  void debug(const wchar_t*) override {}
  void whistle(const wchar_t*) override {}

  const wchar_t* name;
  std::function<void()> action;
  std::vector<std::wstring> texts;
};

TEST(Log, FormatsEachLineAndDeliversItAtItsLevel) {
  test::LogCapture log;
  Log::message(L"%s(0x%04x)", L"指令", 0x13);
  Log::warning(L"%d%%", 5);
  Exception(L"100%s broken").report();
  Log::debug(L"d");
  Log::whistle(true);
  Log::whistle(false);
  EXPECT_THAT(log.lines(),
              ElementsAre("message: 指令(0x0013)", "warning: 5%", "error: 100%s broken", "debug: d",
                          "whistle: OK", "whistle: FAIL"));
}

TEST(Log, DeliversOnlyWhatIsWrittenWhileItRuns) {
  Listener listener(L"A");
  Log::addListener(&listener);
  Log::addListener(nullptr);
  for (int round = 0; round < 100; ++round) {
    Log::message(L"early");
    EXPECT_TRUE(Log::start() && Log::start());
    Log::message(L"running");
    Log::stop();
    Log::message(L"late");
    ASSERT_THAT(std::exchange(listener.texts, {}), ElementsAre(L"running"));
  }
}

TEST(Log, HandsAParameterToTheNamedListenerOnly) {
  Listener file(L"FileLog"), other(L"Other");
  EXPECT_EQ(Log::getLogListener(L"Other"), &other);
  Log::start();
  for (const wchar_t* text : {L"FileLog@path=a@%s/", L"FileLog", L"filelog@x", L"@x"}) {
    Log::setparam(text);
  }
  Log::stop();
  EXPECT_THAT(file.texts, ElementsAre(L"path=a@%s/"));
  EXPECT_THAT(other.texts, IsEmpty());
}

TEST(Log, StopsEvenWhileAListenerLogsOrLeaves) {
  Listener leaver(L"Leaver", [&] { Log::removeListener(&leaver); });
  Listener echo(L"Echo", [] { Log::message(L"echo"); });
  Log::start();
  Log::message(L"one");
  Log::message(L"two");
  Log::stop();
  EXPECT_THAT(leaver.texts, ElementsAre(L"one"));
  EXPECT_THAT(echo.texts, testing::IsSupersetOf({L"one", L"two"}));
}

TEST(Log, APlugInGetsEveryThreadsLinesInOrderBesideAListenerThatThrows) {
  constexpr int kThreads = 8, kLines = 10'000;
  int delivered = 0;
  Listener thrower(L"Thrower", [&] {
    if (delivered++ % 1000 == 0) throw std::runtime_error("full disk");
  });
  const Handle<DllModule> plugin = DllModule::createInstance();
  ASSERT_TRUE(plugin->load(L"sampleplugin.dll"));
  using Messages = std::vector<std::wstring>;
  const Messages& messages =
      *reinterpret_cast<const Messages* (*)()>(plugin->getProcAddress(L"sampleMessages"))();

  Log::start();
  std::vector<std::jthread> threads;
  threads.reserve(kThreads);
  for (int thread = 0; thread < kThreads; ++thread) {
    threads.emplace_back([thread] {
      for (int line = 0; line < kLines; ++line) Log::message(L"%d %d", thread, line);
    });
  }
  threads.clear();
  const std::wstring longLine(40'000, L'x');
  Log::message(L"%s", longLine.c_str());
  Log::stop();

  ASSERT_EQ(messages.size(), kThreads * kLines + 1u);
  EXPECT_EQ(messages.back(), longLine);
  int nextLine[kThreads] = {};
  for (int i = 0; i < kThreads * kLines; ++i) {
    const int thread = messages[i][0] - L'0';
    ASSERT_EQ(messages[i], platform::format(L"%d %d", thread, nextLine[thread]++));
  }
  plugin->unload();
}

}  // namespace
}  // namespace zek
