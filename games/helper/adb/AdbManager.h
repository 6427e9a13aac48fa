#pragma once

#include <atomic>
#include <deque>
#include <mutex>
#include <string>
#include <vector>

#include "corvane/String.h"
#include "platform/ChildProcess.h"
#include "zek/core/System.h"

namespace Corvane {

/// adb's answers, as the helper's states read them.
enum EAdbStatus : int {
  AdbReachesEmulator = 2,
  AdbDeviceError = 3,
  AdbInstallSuccess = 4,
  AdbPackageManagerNotReady = 5,
  AdbActivityStarted = 6,
  AdbNotFound = 7,
  AdbAppInstalled = 8,
  AdbAppMissing = 9,
  AdbAppInFront = 10,
  AdbOtherInFront = 11,
};

/// One run of adb: the line that the log shows, and the arguments that adb gets.
struct FAdbCommand {
  FString Line;
  std::vector<std::wstring> Arguments;
};

/// Runs adb for the helper on a thread of its own: commands wait in a queue, run one at a time,
/// and what adb prints becomes statuses, which the game thread takes with `TakeStatuses`. The
/// commands may be queued from any thread.
class FAdbManager : public zek::System {
 public:
  static zek::Handle<FAdbManager> createInstance();

  const wchar_t* getClassTimestamp() const override;

  /// Starts a pause of 100 ms a pass, and queues "adb start-server".
  bool init() override;
  /// Ends every process named as adb's program is on this system ("adb.exe", on Linux "adb"),
  /// whoever started it: there is no other way to stop adb's server. Then ends the adbs that this
  /// driver started and that still run.
  void exit() override;
  /// Also cuts short the command that is running, and the reading of its output.
  bool shutdown() override;
  /// Runs at most one command a pass.
  void onTick(unsigned int elapsedMs) override;

  void AdbConnect();
  void AdbDisconnect();
  void AdbCheckApp();
  void AdbInstallApk();

  /// -1 when the queue was empty, -2 when adb's output had no pipe, the system's error when adb
  /// did not start, else 0.
  int RunAdbCommand();

  /// Classifies one block of adb's output; the first rule that matches decides.
  void ParseAdbOutput(const char* text);

  /// The statuses raised since the last call, oldest first.
  std::vector<int> TakeStatuses();

 protected:
  FAdbManager();

 private:
  void PushCommand(std::vector<std::wstring> arguments);
  bool PopCommand(FAdbCommand& command);
  void ReadPipes(platform::ChildProcess& adb);
  void PostAdbStatus(int code);
  void AdbLog(const char* text);
  void EnumAdbProcess(const wchar_t* exeName);
  /// Reaps the programs that outlived their wait.
  void ReapOverdue();

  /// Gives whether `done` held before `milliseconds` of the zek clock had passed, or a shutdown.
  template <class Condition>
  bool WaitFor(unsigned int milliseconds, Condition done);

  FString folder_;
  std::mutex queueLock_;
  std::deque<FAdbCommand> queue_;
  std::mutex statusLock_;
  std::vector<int> statuses_;
  std::vector<platform::ChildProcess> overdue_;
  std::atomic<bool> stopping_ = false;
};

}  // namespace Corvane
