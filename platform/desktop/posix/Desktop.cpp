#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cctype>
#include <cerrno>
#include <filesystem>
#include <fstream>
#include <string>

#include "platform/DesktopExports.h"
#include "platform/Text.h"

extern char** environ;

bool zekdesktop_enumerate_processes(ZekDesktopProcessVisitor* visit, void* context) {
  std::error_code error;
  std::filesystem::directory_iterator folders("/proc", error);
  if (error) return false;
  for (const auto& folder : folders) {
    const std::string id = folder.path().filename().string();
    if (id.empty() || !std::isdigit(static_cast<unsigned char>(id[0]))) continue;
    std::ifstream comm(folder.path() / "comm");
    std::string name;
    if (!std::getline(comm, name)) continue;
    visit(platform::fromUtf8(name).c_str(), static_cast<std::uint32_t>(std::stoul(id)), context);
  }
  return true;
}

bool zekdesktop_terminate_process(std::uint32_t id, std::uint32_t) {
  return id != 0 && kill(static_cast<pid_t>(id), SIGKILL) == 0;
}

void zekdesktop_enumerate_windows(ZekDesktopWindowVisitor*, void*) {}

bool zekdesktop_find_window(const wchar_t*) {
  return false;
}

namespace {

std::intptr_t OpenWithXdgOpen(const wchar_t* file) {
  constexpr std::intptr_t kOpened = 33, kNotOpened = 2;
  // The shell starts xdg-open and leaves it to the system, which reaps it; it fails when there is
  // no xdg-open that may run. The file is an argument, not code.
  std::string target = platform::toUtf8(file);
  std::string shell = "/bin/sh", option = "-c", name = "sh";
  std::string script =
      "command -v xdg-open >/dev/null || exit 127; xdg-open \"$1\" </dev/null >/dev/null 2>&1 &";
  char* argv[] = {shell.data(), option.data(), script.data(), name.data(), target.data(), nullptr};
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addclosefrom_np(&actions, STDERR_FILENO + 1);
  pid_t child = 0;
  const int error = posix_spawn(&child, argv[0], &actions, nullptr, argv, environ);
  posix_spawn_file_actions_destroy(&actions);
  if (error != 0) return kNotOpened;
  int status = 0;
  while (waitpid(child, &status, 0) < 0) {
    if (errno != EINTR) return kNotOpened;
  }
  return WIFEXITED(status) && WEXITSTATUS(status) == 0 ? kOpened : kNotOpened;
}

}  // namespace

std::intptr_t zekdesktop_shell_open(const wchar_t*, const wchar_t* file, const wchar_t*) {
  return OpenWithXdgOpen(file);
}

// Not through the export, which another build of this library in the process would stand for.
std::intptr_t zekdesktop_open_folder(const wchar_t* folder) {
  return OpenWithXdgOpen(folder);
}

bool zekdesktop_read_machine_text(const wchar_t*, const wchar_t*, wchar_t*, int) {
  return false;
}

bool zekdesktop_is_wow64(bool*) {
  return false;
}
