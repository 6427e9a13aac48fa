#include "platform/ChildProcess.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <thread>

#include "platform/Text.h"

extern char** environ;

namespace platform {
namespace {

constexpr auto kWaitStep = std::chrono::milliseconds(2);

std::vector<std::string> commandWords(const std::filesystem::path& program,
                                      const std::vector<std::wstring>& arguments) {
  std::vector<std::string> words = {program.string()};
  for (const std::wstring& argument : arguments) words.push_back(toUtf8(argument));
  return words;
}

std::vector<char*> argumentVector(std::vector<std::string>& words) {
  std::vector<char*> argv;
  argv.reserve(words.size() + 1);
  for (std::string& word : words) argv.push_back(word.data());
  argv.push_back(nullptr);
  return argv;
}

/// What a child is given of this process's descriptors: its standard three alone, so that none that
/// another library opened without close-on-exec outlives this process in the child.
class FileActions {
 public:
  /// With an `output`, the child has it as its standard output and errors, and no input.
  explicit FileActions(int output = -1) {
    posix_spawn_file_actions_init(&actions_);
    if (output >= 0) {
      posix_spawn_file_actions_addopen(&actions_, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
      posix_spawn_file_actions_adddup2(&actions_, output, STDOUT_FILENO);
      posix_spawn_file_actions_adddup2(&actions_, output, STDERR_FILENO);
    }
    posix_spawn_file_actions_addclosefrom_np(&actions_, STDERR_FILENO + 1);
  }
  FileActions(const FileActions&) = delete;
  FileActions& operator=(const FileActions&) = delete;
  ~FileActions() { posix_spawn_file_actions_destroy(&actions_); }

  const posix_spawn_file_actions_t* get() const { return &actions_; }

 private:
  posix_spawn_file_actions_t actions_;
};

}  // namespace

std::wstring programFileName(std::wstring_view name) {
  return std::wstring(name);
}

ChildProcess::ChildProcess(const std::filesystem::path& program,
                           const std::vector<std::wstring>& arguments) {
  int ends[2];
  if (pipe2(ends, O_CLOEXEC) != 0) {
    error_ = errno;
    pipeFailed_ = true;
    return;
  }
  std::vector<std::string> words = commandWords(program, arguments);
  const std::vector<char*> argv = argumentVector(words);

  const FileActions actions(ends[1]);
  pid_t child = 0;
  error_ = posix_spawn(&child, argv[0], actions.get(), nullptr, argv.data(), environ);
  // Only the child writes, so that the pipe ends with the last of its writers.
  close(ends[1]);
  if (error_ != 0) {
    close(ends[0]);
    return;
  }
  started_ = true;
  handles_.process = child;
  handles_.output = ends[0];
}

void ChildProcess::release() {
  closeOutput();
  started_ = false;
}

void ChildProcess::closeOutput() {
  if (handles_.output >= 0) close(handles_.output);
  handles_.output = -1;
}

void ChildProcess::terminate() {
  // A child that has not been reaped keeps its id, so the signal cannot reach another process.
  if (started_ && !ended_) kill(handles_.process, SIGKILL);
}

std::uint32_t ChildProcess::id() const {
  return started_ ? static_cast<std::uint32_t>(handles_.process) : 0;
}

bool ChildProcess::wait(std::chrono::milliseconds limit) {
  if (!started_) return true;
  const auto deadline = std::chrono::steady_clock::now() + limit;
  while (!ended_) {
    int status = 0;
    const pid_t reaped = waitpid(handles_.process, &status, WNOHANG);
    if (reaped == handles_.process || (reaped < 0 && errno != EINTR)) {
      ended_ = true;
      break;
    }
    if (std::chrono::steady_clock::now() >= deadline) return false;
    std::this_thread::sleep_for(kWaitStep);
  }
  return true;
}

int ChildProcess::read(std::span<char> buffer, std::chrono::milliseconds limit) {
  if (handles_.output < 0) return kEnded;
  pollfd ready = {handles_.output, POLLIN, 0};
  const int count = poll(&ready, 1, static_cast<int>(limit.count()));
  if (count == 0) return 0;
  if (count < 0) return errno == EINTR ? 0 : kEnded;
  const ssize_t received = ::read(handles_.output, buffer.data(), buffer.size());
  if (received > 0) return static_cast<int>(received);
  if (received < 0 && (errno == EINTR || errno == EAGAIN)) return 0;
  // As on Windows, where reading a pipe that has lost its writers fails.
  if (received == 0) errno = EPIPE;
  return kEnded;
}

bool startSharingOutput(const std::filesystem::path& program,
                        const std::vector<std::wstring>& arguments) {
  std::vector<std::string> words = commandWords(program, arguments);
  const std::vector<char*> argv = argumentVector(words);
  const FileActions actions;
  pid_t child = 0;
  return posix_spawn(&child, argv[0], actions.get(), nullptr, argv.data(), environ) == 0;
}

}  // namespace platform
