#include <gmock/gmock.h>

#include <filesystem>
#include <optional>

#include "platform/ChildProcess.h"
#include "platform/DesktopExports.h"
#include "platform/Library.h"
#include "platform/Text.h"
#include "support/Folders.h"
#include "support/Peer.h"

namespace {

using namespace std::chrono_literals;

/// The build of zekdesktop that reaches the real system, which the helper ships with.
class HardwareDesktop {
 public:
  HardwareDesktop() : library_(platform::fromPath(HARDWARE_DESKTOP)) {}

  template <class Function>
  Function* find(const char* name) const {
    Function* function = library_.find<Function>(name);
    EXPECT_TRUE(function) << name;
    return function;
  }

 private:
  platform::Library library_;
};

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

}  // namespace
