#include <gmock/gmock.h>

#include <filesystem>
#include <iostream>
#include <thread>

#include "Desk.h"
#include "Road.h"
#include "corvane/Clock.h"
#include "corvane/Root.h"
#include "support/Wait.h"

namespace {

using namespace test;
using testing::Contains;
using testing::ElementsAre;
using testing::HasSubstr;

/// Steps the clock in tenths of a second, giving adb's thread time to see each step, until adb
/// has been called that many times. Gives the seconds it took, or nothing after 30.
std::optional<double> secondsUntilCalls(standin::HelperDesk& desk, std::size_t count) {
  const double start = Corvane::appGetTime();
  while (desk.adbCalls().size() < count) {
    if (Corvane::appGetTime() - start > 30) return std::nullopt;
    desk.framesAnyway(0.1f);
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  }
  return Corvane::appGetTime() - start;
}

TEST(Adb, ThatHangsHoldsTheQueueForElevenSecondsWhileTheGameGoesOn) {
  Desk desk;
  desk->writeScript(std::string(kCheck) + "\t@hang\n" + kCheck + "\t" + kAppThere + "\n");
  ASSERT_TRUE(reachConnectAdb(*desk));
  ASSERT_TRUE(awaitCalls(*desk, 2));

  // The user goes back and comes again, which queues a second check.
  ASSERT_TRUE(desk->press(L"close"));
  ASSERT_TRUE(desk->press(L"emulator"));
  desk->framesAnyway(1.3f);
  EXPECT_EQ(desk->countLog(L"FGameNolviaStateConnectAdb::Enter"), 2);
  desk->framesAnyway(8);
  EXPECT_EQ(desk->adbCalls().size(), 2u);

  // The wait, then one second's grace for its output.
  const auto seconds = secondsUntilCalls(*desk, 3);
  ASSERT_TRUE(seconds);
  EXPECT_GT(*seconds + 9.3, 11);
  EXPECT_LT(*seconds + 9.3, 13);
  ASSERT_TRUE(desk->frames(1.1f));
  EXPECT_EQ(desk->countLog(L"FGameNolviaStatePlaying::Enter"), 1);
}

TEST(Adb, WhoseChildKeepsTheOutputOpenIsReadForOneSecondMore) {
  Desk desk;
  desk->writeScript(std::string(kCheck) + "\t@hold " + kAppThere + "\n");
  ASSERT_TRUE(reachConnectAdb(*desk));
  ASSERT_TRUE(awaitCalls(*desk, 2));
  const int finished = desk->countLog(L"Read Pipes finish");
  const double start = Corvane::appGetTime();
  ASSERT_TRUE(waitUntil([&] {
    desk->framesAnyway(0.1f);
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
    return desk->countLog(L"Read Pipes finish") > finished || Corvane::appGetTime() - start > 30;
  }));
  EXPECT_GE(Corvane::appGetTime() - start, 1);
  EXPECT_LT(Corvane::appGetTime() - start, 2);
  EXPECT_THAT(desk->log(), Contains(L"wait for adb reback 1, err=0"));
  EXPECT_THAT(desk->log(), Contains(std::wstring(L"adb: ") +
                                    L"/data/data/com.nolvia.p3.xiaoyao: Is a directory"));
  ASSERT_TRUE(desk->frames(1.1f));
  EXPECT_EQ(desk->countLog(L"FGameNolviaStatePlaying::Enter"), 1);
}

TEST(Adb, ThatIsMissingIsOnlyLogged) {
  Desk desk;
  for (const auto& file : std::filesystem::directory_iterator(desk->adbFolder()))
    std::filesystem::remove(file.path());
  ASSERT_TRUE(reachConnectAdb(*desk));
  ASSERT_TRUE(desk->frames(2));
  EXPECT_EQ(desk->countLog(L"Create Adb Process Error 2"), 2);
  EXPECT_EQ(desk->rowStatus(L"IsRunningEmu"), 2);
}

TEST(Adb, AnswersDecideTheInstallPage) {
  struct Case {
    std::string answer;
    std::vector<std::string> laterCalls;
    bool plays;
  };
  const Case cases[] = {
      {kAppThere, {}, true},
      // The first text that matches decides.
      {"error: device offline\nSuccess", {"disconnect", "connect 127.0.0.1:21503", kCheck}, false},
      {"connected to 127.0.0.1:21503", {}, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.answer);
    Desk desk;
    std::string answer = c.answer;
    for (std::size_t at; (at = answer.find('\n')) != std::string::npos;)
      answer.replace(at, 1, "\\n");
    desk->writeScript(std::string(kCheck) + "\t" + answer + "\n" + kCheck + "\t\n");
    ASSERT_TRUE(reachConnectAdb(*desk));
    ASSERT_TRUE(desk->frames(1.2f));
    std::vector<std::string> expected = {"start-server", kCheck};
    expected.insert(expected.end(), c.laterCalls.begin(), c.laterCalls.end());
    EXPECT_EQ(desk->adbCalls(), expected);
    if (desk->adbCalls() != expected) {
      for (const auto& line : desk->log()) std::wcerr << line << L"\n";
    }
    EXPECT_EQ(desk->shows(L"playing"), c.plays);
  }
}

TEST(Adb, EndsEveryProcessNamedExactlyAdbAsTheHelperEnds) {
  Desk desk;
  const auto adb = desk->desktop.startProcess(L"adb.exe");
  const auto upper = desk->desktop.startProcess(L"ADB.EXE");
  const auto other = desk->desktop.startProcess(L"explorer.exe");
  ASSERT_TRUE(desk->start());
  ASSERT_TRUE(desk->frames(0.1f));
  desk->engine.EndGame();
  EXPECT_THAT(desk->desktop.terminated(), ElementsAre(adb));
  EXPECT_TRUE(desk->desktop.isRunning(upper));
  EXPECT_TRUE(desk->desktop.isRunning(other));
}

TEST(Adb, GameEndsCleanlyInTheMiddleOfACommandAndWhilePlaying) {
  for (const bool playing : {false, true}) {
    SCOPED_TRACE(playing ? "playing" : "in a command");
    Desk desk;
    desk->writeScript(std::string(kCheck) + "\t" + (playing ? kAppThere : "@hang") + "\n");
    ASSERT_TRUE(reachConnectAdb(*desk));
    ASSERT_TRUE(awaitCalls(*desk, 2));
    if (playing) {
      ASSERT_TRUE(desk->frames(1.2f));
    }
    EXPECT_EQ(desk->shows(L"playing"), playing);
    Corvane::FMiniGameCommon* game = Corvane::GRoot.GetGame();
    game->ExitGame(0);
    game->OnShutdown();
    desk->engine.EndGame();
    EXPECT_EQ(Corvane::GRoot.GetGame(), nullptr);
  }
}

}  // namespace
