#pragma once

#include <filesystem>
#include <mutex>
#include <string>
#include <vector>

#include "corvane/Engine.h"
#include "standin/SimulatedDesktop.h"

namespace standin {

/// The engine, a simulated desktop and a scripted adb, set up as a host of the helper module sets
/// them up. The helper's data is copied into a folder whose name has a space in it. There is one
/// at a time, on the game thread.
///
/// adb runs on a thread of the helper, in real time, while the engine's clock, which adb's time
/// limits also read, moves only with frames. So `frames` lets every queued adb command end before
/// each frame; `framesAnyway` does not, for a test of those limits.
class HelperDesk {
  std::filesystem::path dataFolder_;
  std::filesystem::path adbFolder_;
  std::filesystem::path userFolder_;

 public:
  /// `work` is an empty folder; `adbProgram` is the built scripted adb.
  HelperDesk(const std::filesystem::path& dataSource, const std::filesystem::path& adbProgram,
             const std::filesystem::path& work);
  HelperDesk(const HelperDesk&) = delete;
  HelperDesk& operator=(const HelperDesk&) = delete;
  ~HelperDesk();

  /// Starts the helper module, and waits for its first adb command to be queued.
  bool start();

  /// The scripted adb's answers; see its source.
  void writeScript(const std::string& script) const;
  /// The command lines that adb was given, oldest first.
  std::vector<std::string> adbCalls() const;
  /// Lets a hanging adb, and the children it left, end.
  void releaseAdb() const;
  const std::filesystem::path& adbFolder() const { return adbFolder_; }
  const std::filesystem::path& userFolder() const { return userFolder_; }

  /// Ticks frames for that many seconds; false when adb did not end within a minute.
  bool frames(float seconds);
  void framesAnyway(float seconds);
  /// Waits, without a frame, until every queued adb command has ended.
  bool settle() const;

  /// Clicks a visible window of that name, in `row` of the work page when one is given.
  bool press(const std::wstring& name, const std::wstring& row = {});
  /// What a row of the work page shows: 0 nothing, 1 checking, 2 in progress, 3 done, -1 missing.
  int rowStatus(const std::wstring& row) const;
  /// The pages shown, and the rows of the work page, in words.
  std::string describe() const;
  bool shows(const std::wstring& page) const;

  /// The engine's log, and the names of the events that the game posted to the host.
  std::vector<std::wstring> log() const;
  std::vector<std::wstring> hostEvents() const;
  int countLog(const std::wstring& start) const;

  SimulatedDesktop desktop;
  Corvane::FEngine engine;

 private:
  mutable std::mutex lock_;
  std::vector<std::wstring> log_;
  std::vector<std::wstring> hostEvents_;
  Corvane::FConnection logging_, posting_;
};

}  // namespace standin
