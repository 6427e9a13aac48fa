#include <gmock/gmock.h>

#include <filesystem>
#include <optional>

#include "HardwareDesktop.h"
#include "platform/ChildProcess.h"
#include "platform/DesktopExports.h"
#include "platform/Environment.h"
#include "platform/Library.h"
#include "platform/Text.h"
#include "support/Folders.h"
#include "support/Peer.h"
#include "support/Wait.h"

namespace {

using namespace std::chrono_literals;
using test::HardwareDesktop;

struct Found {
  std::uint32_t id;
  std::wstring name;
};

TEST(Desktop, RealBuildListsAndEndsAChildOfThisProcess) {
  HardwareDesktop desktop;
  auto* enumerate =
      desktop.find<bool(ZekDesktopProcessVisitor*, void*)>("zekdesktop_enumerate_processes");
  auto* terminate =
      desktop.find<bool(std::uint32_t, std::uint32_t)>("zekdesktop_terminate_process");
  ASSERT_TRUE(enumerate && terminate);

  // A scripted adb that waits, in a folder of its own.
  test::TempFolder folder;
  const std::filesystem::path source = SCRIPTED_ADB;
  const auto program = folder / ("adb" + source.extension().string());
  std::filesystem::copy_file(source, program);
  test::writeFile(folder / "script.txt", "wait\t@hang\n");
  platform::ChildProcess child(program, {L"wait"});
  ASSERT_TRUE(child);
  ASSERT_NE(child.id(), 0u);

  Found found = {child.id(), {}};
  ASSERT_TRUE(enumerate(
      [](const wchar_t* name, std::uint32_t id, void* context) {
        auto& found = *static_cast<Found*>(context);
        if (id == found.id) found.name = name;
      },
      &found));
  EXPECT_EQ(found.name, platform::fromPath(program.filename()));

  ASSERT_TRUE(terminate(child.id(), 0));
  EXPECT_TRUE(child.wait(60s));
}

TEST(Desktop, AScriptedAdbThatWaitsEndsWhenItsFolderGoes) {
  if (test::onWindows()) GTEST_SKIP() << "Windows keeps the folder of a running program";
  std::optional<test::TempFolder> folder(std::in_place);
  const std::filesystem::path source = SCRIPTED_ADB;
  const auto program = *folder / ("adb" + source.extension().string());
  std::filesystem::copy_file(source, program);
  test::writeFile(*folder / "script.txt", "wait\t@hang\n");
  platform::ChildProcess child(program, {L"wait"});
  ASSERT_TRUE(child);
  EXPECT_FALSE(child.wait(200ms));

  folder.reset();
  EXPECT_TRUE(child.wait(10s));
}

TEST(Desktop, RealBuildOnLinuxHasNoWindowsNorRegistry) {
  if (test::onWindows()) GTEST_SKIP() << "Windows has both";
  HardwareDesktop desktop;
  auto* findWindow = desktop.find<bool(const wchar_t*)>("zekdesktop_find_window");
  auto* readText = desktop.find<bool(const wchar_t*, const wchar_t*, wchar_t*, int)>(
      "zekdesktop_read_machine_text");
  auto* isWow64 = desktop.find<bool(bool*)>("zekdesktop_is_wow64");
  ASSERT_TRUE(findWindow && readText && isWow64);
  wchar_t text[8] = {};
  bool answer = false;
  EXPECT_FALSE(findWindow(L"逍遥模拟器"));
  EXPECT_FALSE(readText(L"SOFTWARE", L"InstallLocation", text, 8));
  EXPECT_FALSE(isWow64(&answer));
}

TEST(Desktop, RealBuildOnLinuxOpensThroughXdgOpenAndSaysWhenItCannot) {
  if (test::onWindows()) GTEST_SKIP() << "Windows opens through its own shell";
  HardwareDesktop desktop;
  auto* open = desktop.find<std::intptr_t(const wchar_t*, const wchar_t*, const wchar_t*)>(
      "zekdesktop_shell_open");
  auto* openFolder = desktop.find<std::intptr_t(const wchar_t*)>("zekdesktop_open_folder");
  ASSERT_TRUE(open && openFolder);

  // The programs of a search path that has no xdg-open.
  test::TempFolder tools;
  const std::optional<std::string> oldPath = platform::getEnvironment("PATH");
  platform::setEnvironment("PATH", tools.path().string());
  EXPECT_LE(open(L"open", L"http://maker.example", L""), 32);
  EXPECT_LE(openFolder(L"/tmp"), 32);

  // One that notes what it was asked to open, which it gets whole.
  const auto xdgOpen = tools / "xdg-open";
  test::writeFile(xdgOpen, "#!/bin/sh\nprintf '%s\\n' \"$1\" >> \"${0%/*}/opened\"\n");
  std::filesystem::permissions(xdgOpen, std::filesystem::perms::owner_all);
  const auto opened = [&] { return test::readFile(tools / "opened"); };
  EXPECT_GT(open(L"open", L"http://maker.example/a b?c=\"$d\"", L""), 32);
  EXPECT_TRUE(test::waitUntil([&] { return !opened().empty(); }));
  EXPECT_GT(openFolder(L"/tmp/a folder"), 32);
  EXPECT_TRUE(test::waitUntil([&] { return opened().ends_with("folder\n"); }));
  EXPECT_EQ(opened(), "http://maker.example/a b?c=\"$d\"\n/tmp/a folder\n");
  platform::setEnvironment("PATH", oldPath);
}

}  // namespace
