#include <gmock/gmock.h>

#include <cerrno>
#include <filesystem>
#include <future>
#include <iostream>
#include <sstream>
#include <thread>

#include "Desk.h"
#include "HardwareDesktop.h"
#include "Road.h"
#include "corvane/Clock.h"
#include "corvane/Root.h"
#include "platform/ChildProcess.h"
#include "platform/Library.h"
#include "support/Peer.h"
#include "support/Wait.h"

namespace {

using namespace test;
using testing::Contains;
using testing::ElementsAre;

constexpr const char* kFloodLine = "logcat: nothing new";
/// The wait for late output after every writer has closed adb's pipe, with the system's last error.
/// On Linux that is a broken pipe; Wine's peek at a broken pipe leaves the last error as it was.
const std::wstring kWaitAfterTheEnd =
    L"wait for adb reback 1, err=" + (onWindows() ? std::wstring() : std::to_wstring(EPIPE));

/// Steps the clock in tenths of a second, giving adb's thread time to see each step, until the log
/// holds that many lines that begin so. Gives the seconds it took, or nothing after 30. (A line of
/// adb's own thread, since the time that the next adb takes to start is the system's, not ours.)
std::optional<double> secondsUntilLogged(standin::HelperDesk& desk, const std::wstring& start,
                                         int count) {
  const double begun = Corvane::appGetTime();
  while (desk.countLog(start) < count) {
    if (Corvane::appGetTime() - begun > 30) return std::nullopt;
    desk.framesAnyway(0.1f);
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  }
  return Corvane::appGetTime() - begun;
}

/// The process ids of the adbs that ran, oldest first.
std::vector<std::uint32_t> adbIds(const standin::HelperDesk& desk) {
  std::istringstream lines(readFile(desk.adbFolder() / "ids.txt"));
  std::vector<std::uint32_t> ids;
  for (std::uint32_t id; lines >> id;) ids.push_back(id);
  return ids;
}

/// Ends the game as the engine does, on a thread of its own. False when that took more than ten
/// seconds; adb is then released, so that the game still ends.
bool endsInTime(standin::HelperDesk& desk) {
  std::promise<void> ended;
  std::thread ending([&] {
    Corvane::FMiniGameCommon* game = Corvane::GRoot.GetGame();
    game->ExitGame(0);
    game->OnShutdown();
    desk.engine.EndGame();
    ended.set_value();
  });
  const bool inTime =
      ended.get_future().wait_for(std::chrono::seconds(10)) == std::future_status::ready;
  if (!inTime) desk.releaseAdb();
  ending.join();
  return inTime;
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
  const std::wstring finish = L"Create Adb Process finish";
  const auto seconds = secondsUntilLogged(*desk, finish, desk->countLog(finish) + 1);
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
  EXPECT_EQ(desk->countLog(L"wait for adb reback 1, err="), desk->countLog(L"Read Pipes finish"));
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
    // Each command ends with one wait for late output, also when adb closed its output, which
    // the system's last error then tells.
    EXPECT_EQ(desk->countLog(kWaitAfterTheEnd), desk->countLog(L"Read Pipes finish"));
  }
}

TEST(Adb, AnswersToTheCheckThatTheUserAsksFor) {
  struct Case {
    std::string answer;
    bool plays;
    int appRow;
    std::string lastCall;
  };
  const std::string install = "install -r";
  const Case cases[] = {
      {"Success", true, 0, kCheck},
      {kAppThere, true, 0, kCheck},
      {kAppMissing, false, 2, install},
      {"Error: Could not access the Package Manager.  Is the system running?", false, -1, install},
      // The device is lost: connecting starts again with a check.
      {"error: protocol fault (couldn't read status): Success", false, 0, kCheck},
      // Answers that move nothing.
      {"Starting: Intent { cmp=com.nolvia.p3.xiaoyao/.Main }", false, -1, kCheck},
      {"Error: Activity class {com.nolvia.p3.xiaoyao/.Main} does not exist.", false, -1, kCheck},
      {"  mResumedActivity: ActivityRecord{5 u0 com.nolvia.p3.xiaoyao/.Main t3}", false, -1,
       kCheck},
      {"  mFocusedActivity: ActivityRecord{5 u0 com.android.launcher3/.Launcher t1}", false, -1,
       kCheck},
      {"Can't find service: activity", false, -1, kCheck},
      {"error: more than one device and emulator", false, -1, kCheck},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.answer);
    Desk desk;
    desk->writeScript(std::string(kCheck) + "\t" + kAppMissing + "\n" + kCheck + "\t" + c.answer +
                      "\n" + kCheck + "\t\n" + install + "\t\n");
    ASSERT_TRUE(reachConnectAdb(*desk));
    ASSERT_TRUE(desk->frames(0.6f));
    ASSERT_EQ(desk->rowStatus(L"IsInstallGame"), -1);
    ASSERT_TRUE(desk->press(L"do", L"IsInstallGame"));
    ASSERT_TRUE(desk->frames(1.2f));
    EXPECT_EQ(desk->shows(L"playing"), c.plays);
    if (!c.plays) {
      EXPECT_EQ(desk->rowStatus(L"IsInstallGame"), c.appRow);
    }
    ASSERT_FALSE(desk->adbCalls().empty());
    EXPECT_THAT(desk->adbCalls().back(), testing::StartsWith(c.lastCall));
  }
}

TEST(Adb, StatusesReachTheStatesOnlyInAFrame) {
  Desk desk;
  desk->writeScript(std::string(kCheck) + "\t" + kAppThere + "\n");
  ASSERT_TRUE(reachConnectAdb(*desk));
  ASSERT_TRUE(desk->settle());
  EXPECT_EQ(desk->countLog(L"FGameNolviaStateInstallApk::Enter"), 0);
  desk->engine.Tick();
  EXPECT_EQ(desk->countLog(L"FGameNolviaStateInstallApk::Enter"), 1);
  // The second status of the answer went to the state that the first one entered.
  ASSERT_TRUE(desk->frames(1.1f));
  EXPECT_EQ(desk->countLog(L"FGameNolviaStatePlaying::Enter"), 1);
}

TEST(Adb, EndsEveryProcessNamedExactlyAdbAsTheHelperEnds) {
  // A real adb of this machine, which the helper must not reach through the simulated desktop.
  TempFolder folder;
  const std::filesystem::path source = SCRIPTED_ADB;
  const auto program = folder / ("adb" + source.extension().string());
  std::filesystem::copy_file(source, program);
  writeFile(folder / "script.txt", "wait\t@hang\n");
  platform::ChildProcess realAdb(program, {L"wait"});
  ASSERT_TRUE(realAdb);

  Desk desk;
  // The name of adb's program as the system lists it, and other names that are not.
  const std::wstring name = onWindows() ? L"adb.exe" : L"adb";
  const auto adb = desk->desktop.startProcess(name);
  std::vector<std::uint32_t> others;
  for (const wchar_t* other : {L"adb", L"adb.exe", L"ADB", L"ADB.EXE", L"explorer.exe"}) {
    if (other != name) others.push_back(desk->desktop.startProcess(other));
  }
  ASSERT_TRUE(desk->start());
  ASSERT_TRUE(desk->frames(0.1f));
  desk->engine.EndGame();
  EXPECT_THAT(desk->desktop.terminated(), ElementsAre(adb));
  for (const std::uint32_t other : others) EXPECT_TRUE(desk->desktop.isRunning(other));

  EXPECT_FALSE(realAdb.wait(std::chrono::milliseconds(0)));
  writeFile(folder / "release", "\n");
  EXPECT_TRUE(realAdb.wait(std::chrono::seconds(60)));
}

TEST(Adb, ThatWritesWithoutPauseIsReadOnlySoFarAndTheQueueGoesOn) {
  Desk desk;
  desk->writeScript(std::string(kCheck) + "\t@flood " + kFloodLine + "\n" + kCheck + "\t" +
                    kAppThere + "\n");
  ASSERT_TRUE(reachConnectAdb(*desk));
  ASSERT_TRUE(awaitCalls(*desk, 2));
  const std::wstring finish = L"Read Pipes finish";
  ASSERT_TRUE(secondsUntilLogged(*desk, finish, desk->countLog(finish) + 1));
  EXPECT_EQ(desk->countLog(L"Read only the first 65536 bytes of adb's output"), 1);
  std::size_t printed = 0;
  for (const std::wstring& line : desk->log()) {
    if (line.starts_with(L"adb: ")) printed += line.size() - 5;
  }
  EXPECT_GT(printed, 0u);
  EXPECT_LE(printed, 65536u);

  // The next command runs, and adb, no longer read, has ended.
  ASSERT_TRUE(desk->press(L"close"));
  ASSERT_TRUE(desk->press(L"emulator"));
  ASSERT_TRUE(desk->frames(2.5f));
  EXPECT_EQ(desk->countLog(L"FGameNolviaStatePlaying::Enter"), 1);
  EXPECT_FALSE(HardwareDesktop().lists(adbIds(*desk).at(1)));
}

TEST(Adb, GameEndsAtOnceInTheMiddleOfACommandAndWhilePlaying) {
  enum Moment { InACommand, ReadingAFlood, Playing };
  for (const Moment moment : {InACommand, ReadingAFlood, Playing}) {
    SCOPED_TRACE(moment);
    Desk desk;
    const std::string answer[] = {"@hang", std::string("@flood ") + kFloodLine, kAppThere};
    desk->writeScript(std::string(kCheck) + "\t" + answer[moment] + "\n");
    ASSERT_TRUE(reachConnectAdb(*desk));
    ASSERT_TRUE(awaitCalls(*desk, 2));
    if (moment == ReadingAFlood) {
      // Past the wait for adb's end, to where its output is read.
      const std::wstring flood = L"adb: " + platform::fromUtf8(kFloodLine);
      ASSERT_TRUE(secondsUntilLogged(*desk, flood, 1));
    }
    if (moment == Playing) {
      ASSERT_TRUE(desk->frames(1.2f));
    }
    EXPECT_EQ(desk->shows(L"playing"), moment == Playing);
    EXPECT_TRUE(endsInTime(*desk));
    EXPECT_EQ(Corvane::GRoot.GetGame(), nullptr);
    // The helper ended its own adb, whatever the desktop says of processes by name.
    EXPECT_FALSE(HardwareDesktop().lists(adbIds(*desk).at(1)));
  }
}

TEST(Helper, EndsCleanlyBeforeItStarts) {
  Desk desk;
  const platform::Library module(L"nolviahelper");
  ASSERT_TRUE(module) << module.error();
  Corvane::FMiniGameCommon* game = nullptr;
  ASSERT_EQ(
      (module.find<int(Corvane::FMiniGameCommon**, const wchar_t*)>("CreateGame")(&game, L"")), 1);
  ASSERT_TRUE(game);
  Corvane::GRoot.SetGame(game);
  game->Tick(0.1f);
  EXPECT_EQ(game->OnEvent(Corvane::FControllerEvent()), 0);
  game->ExitGame(0);
  game->OnShutdown();
  EXPECT_EQ(module.find<int()>("DestroyGame")(), 1);
  EXPECT_EQ(Corvane::GRoot.GetGame(), nullptr);
}

}  // namespace
