#include "adb/AdbManager.h"

#include <algorithm>
#include <cstring>

#include "corvane/Ansi.h"
#include "corvane/Log.h"
#include "corvane/Root.h"
#include "platform/Debugger.h"
#include "platform/Desktop.h"
#include "platform/Error.h"
#include "platform/Text.h"
#include "zek/core/Time.h"
#include "zek/core/Yield.h"

namespace Corvane {
namespace {

using namespace std::chrono_literals;

constexpr unsigned int kPassPause = 100;
constexpr unsigned int kLongestRun = 10000;
constexpr unsigned int kGracePeriod = 1000;
constexpr auto kWaitStep = 5ms;
constexpr std::size_t kBlockSize = 1024;
/// What is read of one command's output. adb answers the helper's commands in a few lines; one that
/// writes without pause would otherwise hold its thread for ever.
constexpr std::size_t kMostOutput = 64 * kBlockSize;
/// How long a child that was ended may take to go.
constexpr auto kEndingLimit = 1s;

constexpr const char* kPackage = "com.nolvia.p3.xiaoyao";
constexpr const char* kAppIsInstalled = "/data/data/com.nolvia.p3.xiaoyao: Is a directory";
constexpr const char* kAppIsMissing = "/data/data/com.nolvia.p3.xiaoyao: No such file or directory";
constexpr const char* kDeviceErrors[] = {"error: device not found", "error: device offline",
                                         "error: protocol fault", "error: no devices/emulators"};
constexpr const char* kIgnored[] = {"more than one device and emulator",
                                    "could not read ok from ADB Server"};
constexpr const char* kFocusTexts[] = {"mFocusedActivity", "mResumedActivity"};

bool Contains(const char* text, const char* part) {
  return std::strstr(text, part) != nullptr;
}

template <std::size_t N>
bool ContainsAny(const char* text, const char* const (&parts)[N]) {
  for (const char* part : parts) {
    if (Contains(text, part)) return true;
  }
  return false;
}

/// Joins the data root, which ends with a separator, and the folders below it.
FString AdbFolder() {
  FString folder = GRoot.GetFileManager()->GetDataRootDir();
  if (!folder.IsEmpty() && folder[folder.Len() - 1] != L'\\' && folder[folder.Len() - 1] != L'/')
    folder += L"\\";
  return folder + L"NolviaHelper\\adb\\";
}

}  // namespace

FAdbManager::FAdbManager() : folder_(AdbFolder()) {}

zek::Handle<FAdbManager> FAdbManager::createInstance() {
  return new FAdbManager;
}

const wchar_t* FAdbManager::getClassTimestamp() const {
  return L"Mon Dec  9 15:18:59 2019";
}

bool FAdbManager::init() {
  if (!System::init()) return false;
  zek::Yield::createInstance(kPassPause)->start(this);
  PushCommand({L"start-server"});
  return true;
}

void FAdbManager::exit() {
  EnumAdbProcess(platform::programFileName(L"adb").c_str());
  // The name reaches only what the system lists, so the adbs that this driver started are also
  // ended by their own handles.
  for (platform::ChildProcess& adb : overdue_) {
    adb.terminate();
    adb.wait(kEndingLimit);
  }
  overdue_.clear();
  System::exit();
}

bool FAdbManager::shutdown() {
  stopping_ = true;
  return System::shutdown();
}

void FAdbManager::onTick(unsigned int elapsedMs) {
  System::onTick(elapsedMs);
  RunAdbCommand();
}

void FAdbManager::AdbConnect() {
  PushCommand({L"connect", L"127.0.0.1:21503"});
}

void FAdbManager::AdbDisconnect() {
  PushCommand({L"disconnect"});
}

void FAdbManager::AdbCheckApp() {
  PushCommand({L"shell", L"cat", L"/data/data/com.nolvia.p3.xiaoyao"});
}

void FAdbManager::AdbInstallApk() {
  const FString package = folder_ + L"nolvia-p3-xiaoyao-official-1.0-signed.apk";
  PushCommand({L"install", L"-r", std::wstring(package.View())});
}

void FAdbManager::PushCommand(std::vector<std::wstring> arguments) {
  FAdbCommand command = {folder_ + L"adb", std::move(arguments)};
  for (std::wstring& argument : command.Arguments) {
    // The log shows the package's path between quotes, as a command line has it; adb gets it in
    // the system's own form.
    const bool path = argument.ends_with(L".apk");
    command.Line += path ? L" \"" + argument + L"\"" : L" " + argument;
    if (path) argument = platform::fromPath(platform::toPath(argument));
  }
  appLog(L"send adb cmd %s", command.Line);
  const std::lock_guard hold(queueLock_);
  queue_.push_back(std::move(command));
}

bool FAdbManager::PopCommand(FAdbCommand& command) {
  const std::lock_guard hold(queueLock_);
  if (queue_.empty()) return false;
  command = std::move(queue_.front());
  queue_.pop_front();
  return true;
}

int FAdbManager::RunAdbCommand() {
  ReapOverdue();
  FAdbCommand command;
  if (!PopCommand(command)) return -1;
  // adb is started by its full path with its arguments apart, so that no folder name can make
  // another program of it.
  platform::ChildProcess adb(
      platform::toPath((folder_ + platform::programFileName(L"adb").c_str()).View()),
      command.Arguments);
  if (adb.pipeFailed()) {
    appLog(L"Create Pipes Error %d", adb.error());
    return -2;
  }
  if (!adb) {
    appLog(L"Create Adb Process Error %d", adb.error());
    return adb.error();
  }
  appLog(L"Create Adb Process Success, waiting...");
  const bool ended = WaitFor(kLongestRun, [&] { return adb.wait(kWaitStep); });
  if (!stopping_) ReadPipes(adb);
  if (!ended) {
    // It goes on, but its later output is lost; it is reaped once it ends.
    adb.closeOutput();
    overdue_.push_back(std::move(adb));
  }
  appLog(L"Create Adb Process finish");
  return 0;
}

void FAdbManager::ReadPipes(platform::ChildProcess& adb) {
  std::size_t total = 0;
  const auto readBlock = [&](char* block, std::chrono::milliseconds limit) {
    const std::size_t room = std::min(kBlockSize, kMostOutput - total);
    const int count = adb.read(std::span(block, room), limit);
    if (count > 0) total += count;
    return count;
  };
  bool waited = false;
  while (!stopping_ && total < kMostOutput) {
    char block[kBlockSize + 1] = {};
    if (readBlock(block, 0ms) > 0) {
      ParseAdbOutput(block);
      continue;
    }
    if (std::exchange(waited, true)) break;
    const int error = platform::lastError();
    // Once a command, one second's grace for output that is late; what comes in it is read
    // after the grace, as it would be from a pipe left to fill. A pipe that has ended has no more.
    std::vector<std::string> late;
    WaitFor(kGracePeriod, [&] {
      char lateBlock[kBlockSize + 1] = {};
      const int count = readBlock(lateBlock, kWaitStep);
      if (count > 0) late.emplace_back(lateBlock);
      return count == platform::ChildProcess::kEnded || total >= kMostOutput;
    });
    appLog(L"wait for adb reback %d, err=%ld", 1, static_cast<long>(error));
    for (const std::string& text : late) ParseAdbOutput(text.c_str());
  }
  if (total >= kMostOutput)
    appLog(L"Read only the first %d bytes of adb's output", static_cast<int>(kMostOutput));
  appLog(L"Read Pipes finish");
}

template <class Condition>
bool FAdbManager::WaitFor(unsigned int milliseconds, Condition done) {
  const unsigned int start = zek::getTimeTick();
  for (;;) {
    if (done()) return true;
    if (stopping_ || zek::getTimeTick() - start >= milliseconds) return false;
  }
}

void FAdbManager::ParseAdbOutput(const char* text) {
  if (!text) return;
  AdbLog(text);
  std::string debugLine = std::string("[") + text + "]\n";
  platform::writeToDebugger(platform::fromUtf8(debugLine).c_str());

  if (Contains(text, "connected to 127.0.0.1")) return;
  if (ContainsAny(text, kDeviceErrors)) return PostAdbStatus(AdbDeviceError);
  if (Contains(text, kAppIsInstalled)) {
    PostAdbStatus(AdbReachesEmulator);
    return PostAdbStatus(AdbAppInstalled);
  }
  if (Contains(text, kAppIsMissing)) {
    PostAdbStatus(AdbReachesEmulator);
    return PostAdbStatus(AdbAppMissing);
  }
  if (Contains(text, "Success")) return PostAdbStatus(AdbInstallSuccess);
  if (Contains(text, "Could not access the Package Manager"))
    return PostAdbStatus(AdbPackageManagerNotReady);
  if (Contains(text, "Starting: Intent")) return PostAdbStatus(AdbActivityStarted);
  if (Contains(text, "does not exist")) return PostAdbStatus(AdbNotFound);
  if (ContainsAny(text, kIgnored)) return;
  if (ContainsAny(text, kFocusTexts))
    return PostAdbStatus(Contains(text, kPackage) ? AdbAppInFront : AdbOtherInFront);
  if (Contains(text, "Can't find service: activity")) return PostAdbStatus(AdbOtherInFront);
}

std::vector<int> FAdbManager::TakeStatuses() {
  const std::lock_guard hold(statusLock_);
  return std::exchange(statuses_, {});
}

void FAdbManager::PostAdbStatus(int code) {
  const std::lock_guard hold(statusLock_);
  statuses_.push_back(code);
}

void FAdbManager::AdbLog(const char* text) {
  const std::size_t length = std::strlen(text);
  if (length <= 2) return;
  std::vector<wchar_t> wide(length * 3 + 1);
  appAnsiToUnicode(wide.data(), text, static_cast<int>(wide.size()));
  appGetLog()->Log(L"adb", wide.data());
}

void FAdbManager::EnumAdbProcess(const wchar_t* exeName) {
  appLog(L"Start EnumAdbProcess");
  for (const platform::ProcessEntry& process : platform::listProcesses()) {
    appLog(L"Start EnumAdbProcess %s", process.exeName.c_str());
    if (process.exeName != exeName) continue;
    appLog(L"Start KillAdbProcess %d", static_cast<int>(process.id));
    platform::terminateProcess(process.id, 0);
  }
}

void FAdbManager::ReapOverdue() {
  std::erase_if(overdue_, [](platform::ChildProcess& adb) { return adb.wait(0ms); });
}

}  // namespace Corvane
