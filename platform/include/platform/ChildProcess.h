#pragma once

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

/// A program that this process started, whose standard output and errors arrive on one pipe. The
/// program is named by its path and no shell reads the arguments. The child's own children may
/// keep the pipe open after it has ended, so its output is read in steps with a limit, never up to
/// an end that may not come. For one thread.
class ChildProcess {
 public:
  /// What `read` gives when every writer has closed the pipe.
  static constexpr int kEnded = -1;

  ChildProcess() = default;
  /// Starts `program`. On failure the object is empty and `error()` holds the system's error.
  ChildProcess(const std::filesystem::path& program, const std::vector<std::wstring>& arguments);
  ChildProcess(ChildProcess&& other) noexcept;
  ChildProcess& operator=(ChildProcess&& other) noexcept;
  /// Lets go of the child without ending it. On Linux one that is still running stays unreaped.
  ~ChildProcess();

  explicit operator bool() const { return started_; }
  int error() const { return error_; }
  /// Whether it was the pipe for the output that could not be made.
  bool pipeFailed() const { return pipeFailed_; }

  /// The system's id of the child; 0 when it did not start.
  std::uint32_t id() const;

  /// Whether the child ended within `limit`; on Linux this also reaps it.
  bool wait(std::chrono::milliseconds limit);

  /// Waits up to `limit` for output and reads what is there, up to the buffer's size. Gives the
  /// number of bytes, 0 when none came in time, or `kEnded`, after which the system's last error
  /// says why: a broken pipe once every writer has gone.
  int read(std::span<char> buffer, std::chrono::milliseconds limit);

  /// Stops reading for good; what the child writes later is lost.
  void closeOutput();

  /// Ends the child at once, unless it has ended already; `wait` then reaps it.
  void terminate();

 private:
  void release();

  bool started_ = false;
  bool ended_ = false;
  bool pipeFailed_ = false;
  int error_ = 0;
  /// A default one holds nothing.
  struct Handles {
#ifdef _WIN32
    void* process = nullptr;
    void* output = nullptr;
#else
    int process = 0;
    int output = -1;
#endif
  };
  Handles handles_;
};

/// The file name of the program called `name`: with ".exe" on Windows, as it is elsewhere.
std::wstring programFileName(std::wstring_view name);

/// Starts a program that writes to this process's own standard output and errors, and lets go of
/// it. False when it did not start.
bool startSharingOutput(const std::filesystem::path& program,
                        const std::vector<std::wstring>& arguments);

}  // namespace platform
