#include <gmock/gmock.h>

#include <filesystem>

#include "Desk.h"
#include "Road.h"
#include "corvane/Root.h"
#include "platform/Text.h"

namespace {

using namespace test;
using standin::ShellOpening;
using testing::Contains;
using testing::ElementsAre;
using testing::HasSubstr;

// Row statuses.
constexpr int kNothing = 0, kChecking = 1, kInProgress = 2, kDone = 3, kNeeded = -1;

std::vector<int> rows(const standin::HelperDesk& desk) {
  return {desk.rowStatus(L"IsInstallEmu"), desk.rowStatus(L"IsRunningEmu"),
          desk.rowStatus(L"IsInstallGame")};
}

TEST(Helper, LeadsFromTheEntranceThroughTheSetUpToPlaying) {
  test::Desk desk;
  desk->writeScript(std::string(kCheck) + "\terror: device offline\n" +  //
                    "connect 127.0.0.1:21503\tconnected to 127.0.0.1:21503\n" + kCheck + "\t" +
                    kAppMissing + "\n" +  //
                    "install -r" + "\tPerforming Streamed Install\\nSuccess\n");
  // Whatever the path, the install's answer is found by its first words.
  ASSERT_TRUE(desk->start());
  ASSERT_TRUE(desk->frames(0.1f));
  EXPECT_EQ(desk->describe(), "entrance");

  // The installer runs while the user is on the download page, and then installs.
  desk->desktop.onOpen = [&](const ShellOpening& opening) {
    if (opening.file == L"http://emulator.example/download")
      desk->desktop.openWindow(L"MEmu XYAZ-Setup 7.1");
    if (opening.file == L"C:\\Microvirt\\MEmu\\MEmu.exe") desk->desktop.openWindow(kEmulatorWindow);
    return standin::SimulatedDesktop::kOpened;
  };
  ASSERT_TRUE(desk->press(L"emulator"));
  EXPECT_EQ(rows(*desk), (std::vector{kChecking, kNothing, kNothing}));
  ASSERT_TRUE(desk->frames(0.6f));
  EXPECT_EQ(rows(*desk), (std::vector{kNeeded, kNothing, kNothing}));
  ASSERT_TRUE(desk->press(L"do", L"IsInstallEmu"));
  ASSERT_TRUE(desk->frames(1.1f));
  EXPECT_EQ(rows(*desk), (std::vector{kInProgress, kNothing, kNothing}));
  desk->desktop.closeWindow(L"MEmu XYAZ-Setup 7.1");
  desk->desktop.setMachineText(kInstallKey, L"InstallLocation", L"C:\\Microvirt");
  ASSERT_TRUE(desk->frames(1.1f));
  EXPECT_EQ(rows(*desk), (std::vector{kDone, kChecking, kNothing}));
  ASSERT_TRUE(desk->frames(0.6f));
  EXPECT_EQ(rows(*desk), (std::vector{kDone, kNeeded, kNothing}));

  // Launching it goes on to adb, whose first check finds the device offline.
  ASSERT_TRUE(desk->press(L"do", L"IsRunningEmu"));
  EXPECT_EQ(rows(*desk), (std::vector{kDone, kInProgress, kNothing}));
  EXPECT_THAT(desk->hostEvents(), Contains(L"BringWindowFrontOfEmulator"));
  ASSERT_TRUE(desk->settle());
  EXPECT_EQ(desk->adbCalls(), (std::vector<std::string>{"start-server", kCheck}));

  // A status waits for the game thread.
  EXPECT_EQ(desk->countLog(L"FGameNolviaStateInstallApk::Enter"), 0);
  ASSERT_TRUE(desk->frames(0.6f));
  EXPECT_EQ(desk->countLog(L"FGameNolviaStateInstallApk::Enter"), 1);
  EXPECT_EQ(desk->adbCalls(), (std::vector<std::string>{"start-server", kCheck, "disconnect",
                                                        "connect 127.0.0.1:21503", kCheck}));
  EXPECT_EQ(rows(*desk), (std::vector{kDone, kDone, kNeeded}));

  // Asked to, it checks again, and installs.
  ASSERT_TRUE(desk->press(L"do", L"IsInstallGame"));
  ASSERT_TRUE(desk->frames(0.1f));
  EXPECT_EQ(rows(*desk), (std::vector{kDone, kDone, kInProgress}));
  ASSERT_TRUE(desk->frames(1.1f));
  EXPECT_TRUE(desk->shows(L"playing"));
  const std::vector<std::string> calls = desk->adbCalls();
  ASSERT_EQ(calls.size(), 7u);
  const auto package = desk->adbFolder() / "nolvia-p3-xiaoyao-official-1.0-signed.apk";
  ASSERT_THAT(calls[6], testing::StartsWith("install -r "));
  EXPECT_EQ(std::filesystem::path(calls[6].substr(11)).lexically_normal(),
            package.lexically_normal());
  EXPECT_THAT(package.string(), HasSubstr("data root"));
  EXPECT_THAT(desk->log(), Contains(HasSubstr(L"adb install -r \"")));

  ASSERT_TRUE(desk->frames(1.1f));
  // The motion driver finds no receiver.
  EXPECT_TRUE(desk->shows(L"playingNoDevice"));
  EXPECT_FALSE(desk->shows(L"playing"));
  EXPECT_THAT(desk->hostEvents(), Contains(L"ShowTray-False"));
  EXPECT_THAT(desk->desktop.openings(),
              ElementsAre(testing::Field(&ShellOpening::file, L"http://emulator.example/download"),
                          testing::Field(&ShellOpening::file, L"C:\\Microvirt\\MEmu\\MEmu.exe")));
}

TEST(Helper, GoesBackToTheEmulatorWhenItsWindowCloses) {
  for (const bool installed : {false, true}) {
    SCOPED_TRACE(installed ? "installed" : "connecting");
    Desk desk;
    desk->writeScript(std::string(kCheck) + "\t" + (installed ? kAppThere : "") + "\n");
    ASSERT_TRUE(reachConnectAdb(*desk));
    ASSERT_TRUE(desk->frames(0.1f));
    desk->desktop.closeWindow(kEmulatorWindow);
    ASSERT_TRUE(desk->frames(1.1f));
    EXPECT_EQ(desk->countLog(L"FGameNolviaStateStartEmulator::Enter"), 2);
    EXPECT_EQ(desk->countLog(L"FGameNolviaStatePlaying::Enter"), 0);
    EXPECT_EQ(rows(*desk), (std::vector{kDone, kNeeded, kNothing}));
  }
}

}  // namespace
