#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <random>
#include <stdexcept>

#include "Commands.h"
#include "EngineLog.h"
#include "Settings.h"
#include "platform/Library.h"
#include "platform/Text.h"
#include "standin/HelperDesk.h"

namespace host {
namespace {

using standin::HelperDesk;

constexpr const wchar_t* kEmulatorWindow = L"逍遥模拟器";
constexpr const wchar_t* kInstallerWindow = L"XYAZ-Setup";
constexpr const wchar_t* kInstallKey =
    L"SOFTWARE\\Wow6432Node\\Microsoft\\Windows\\CurrentVersion\\Uninstall\\MEmu";
constexpr const wchar_t* kInstallFolder = L"C:\\Microvirt";

/// adb's answers on the way: the device is offline at first, and the app is not installed.
constexpr const char* kAdbScript =
    "shell cat /data/data/com.nolvia.p3.xiaoyao\terror: device offline\n"
    "connect 127.0.0.1:21503\tconnected to 127.0.0.1:21503\n"
    "shell cat /data/data/com.nolvia.p3.xiaoyao\t"
    "/data/data/com.nolvia.p3.xiaoyao: No such file or directory\n"
    "install -r\tPerforming Streamed Install\\nSuccess\n";

/// A folder of its own below the system's temporary one, removed at the end.
class WorkFolder {
 public:
  WorkFolder() {
    std::random_device random;
    path_ = std::filesystem::temp_directory_path() / ("zekhost-helper-" + std::to_string(random()));
    std::filesystem::create_directories(path_);
  }
  WorkFolder(const WorkFolder&) = delete;
  WorkFolder& operator=(const WorkFolder&) = delete;
  ~WorkFolder() {
    std::error_code ignored;
    std::filesystem::remove_all(path_, ignored);
  }

  const std::filesystem::path& path() const { return path_; }

 private:
  std::filesystem::path path_;
};

/// Prints what the pages show whenever that changes.
class Narrator {
 public:
  explicit Narrator(const HelperDesk& desk) : desk_(desk) {}

  void operator()() {
    const std::string now = desk_.describe();
    if (now == last_) return;
    std::cout << (now.empty() ? "(nothing)" : now) << std::endl;
    last_ = now;
  }

 private:
  const HelperDesk& desk_;
  std::string last_;
};

/// Ticks until `done` holds, telling each change; false after a minute of game time.
template <class Condition>
bool runUntil(HelperDesk& desk, Narrator& narrate, Condition done) {
  for (int frame = 0; frame < 3600; ++frame) {
    if (done()) return true;
    if (!desk.frames(Corvane::FEngine::kFrameSeconds / 2)) return false;
    narrate();
  }
  return false;
}

bool press(HelperDesk& desk, Narrator& narrate, const char* what, const std::wstring& name,
           const std::wstring& row = {}) {
  std::cout << "> " << what << std::endl;
  const bool pressed = desk.press(name, row);
  narrate();
  return pressed;
}

void expect(bool condition, const char* failure) {
  if (!condition) throw std::runtime_error(failure);
}

}  // namespace

int helper(Arguments& arguments) {
  arguments.expectEnd();
  checkWebAddressSettings();
  const EngineLog log;
  WorkFolder work;
  const auto program = platform::programPath();
  HelperDesk desk(STANDIN_DATA_FOLDER,
                  program.parent_path() / ("scripted_adb" + program.extension().string()),
                  work.path());
  desk.writeScript(kAdbScript);
  desk.desktop.onOpen = [&desk](const standin::ShellOpening& opening) {
    std::cout << "  (the shell opens " << platform::toUtf8(opening.file) << ")" << std::endl;
    if (opening.file.ends_with(L"\\MEmu\\MEmu.exe")) desk.desktop.openWindow(kEmulatorWindow);
    return standin::SimulatedDesktop::kOpened;
  };

  Narrator narrate(desk);
  expect(desk.start(), "the helper did not start");
  expect(runUntil(desk, narrate, [&] { return desk.shows(L"entrance"); }),
         "the entrance never showed");
  expect(press(desk, narrate, "set up the emulator", L"emulator"), "no button 'emulator'");
  expect(runUntil(desk, narrate, [&] { return desk.rowStatus(L"IsInstallEmu") == -1; }),
         "the helper never asked for the emulator");
  expect(press(desk, narrate, "download the emulator", L"do", L"IsInstallEmu"), "no button 'do'");
  std::cout << "  (the emulator's installer runs, and installs it)" << std::endl;
  desk.desktop.openWindow(kInstallerWindow);
  expect(desk.frames(1.1f), "adb did not answer");
  narrate();
  desk.desktop.closeWindow(kInstallerWindow);
  desk.desktop.setMachineText(kInstallKey, L"InstallLocation", kInstallFolder);
  expect(runUntil(desk, narrate, [&] { return desk.rowStatus(L"IsRunningEmu") == -1; }),
         "the helper never asked to start the emulator");
  expect(press(desk, narrate, "start the emulator", L"do", L"IsRunningEmu"), "no button 'do'");
  expect(runUntil(desk, narrate, [&] { return desk.rowStatus(L"IsInstallGame") == -1; }),
         "the helper never asked to install the app");
  expect(press(desk, narrate, "install the app", L"do", L"IsInstallGame"), "no button 'do'");
  expect(runUntil(desk, narrate, [&] { return desk.shows(L"playing"); }),
         "the helper never reached the playing page");
  std::cout << "\nadb was called with:\n";
  for (const std::string& call : desk.adbCalls()) std::cout << "  adb " << call << "\n";
  return EXIT_SUCCESS;
}

}  // namespace host
