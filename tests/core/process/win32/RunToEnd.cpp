#include "process/RunToEnd.h"

#include <windows.h>

#include <cstdio>
#include <optional>

#include "platform/Text.h"

namespace test {
namespace {

// No shell stands between the test and the program: under Wine each process that starts may fail
// to, now and then, on a busy machine, and a shell would double that risk. A process that Wine
// could not start (its system page could not be mapped, or a system DLL failed to initialize)
// never ran a line of the program, so it is started again, a few times at most; one that ran and
// failed is not.
constexpr int kStarts = 5;
constexpr DWORD kDllInitFailed = 0xC0000142;

class File {
 public:
  explicit File(const std::filesystem::path& path) {
    SECURITY_ATTRIBUTES inheritable = {sizeof inheritable, nullptr, TRUE};
    handle_ = CreateFileW(path.c_str(), GENERIC_WRITE,
                          FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, &inheritable,
                          CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
  }
  File(const File&) = delete;
  File& operator=(const File&) = delete;
  ~File() {
    if (handle_ != INVALID_HANDLE_VALUE) CloseHandle(handle_);
  }

  HANDLE handle() const { return handle_; }

 private:
  HANDLE handle_;
};

/// The program's exit status; none when it did not start.
std::optional<DWORD> runOnce(const std::filesystem::path& program, std::wstring line,
                             const std::filesystem::path& output,
                             const std::filesystem::path& errors) {
  const File out(output), err(errors);
  if (out.handle() == INVALID_HANDLE_VALUE || err.handle() == INVALID_HANDLE_VALUE) return {};
  STARTUPINFOW startup = {};
  startup.cb = sizeof startup;
  startup.dwFlags = STARTF_USESTDHANDLES;
  startup.hStdInput = GetStdHandle(STD_INPUT_HANDLE);
  startup.hStdOutput = out.handle();
  startup.hStdError = err.handle();
  PROCESS_INFORMATION child = {};
  if (!CreateProcessW(program.c_str(), line.data(), nullptr, nullptr, TRUE, 0, nullptr, nullptr,
                      &startup, &child)) {
    std::fprintf(stderr, "%ls did not start: error %lu\n", program.c_str(), GetLastError());
    return {};
  }
  CloseHandle(child.hThread);
  WaitForSingleObject(child.hProcess, INFINITE);
  DWORD status = 1;
  GetExitCodeProcess(child.hProcess, &status);
  CloseHandle(child.hProcess);
  if (status == kDllInitFailed) {
    std::fprintf(stderr, "%ls did not start: its libraries failed to initialize\n",
                 program.c_str());
    return {};
  }
  return status;
}

}  // namespace

bool runToEnd(const std::filesystem::path& program, const std::string& arguments,
              const std::filesystem::path& output, const std::filesystem::path& errors) {
  const std::filesystem::path name = std::filesystem::path(program).make_preferred();
  const std::wstring line = L'"' + name.wstring() + L"\" " + platform::fromUtf8(arguments);
  for (int start = 0; start < kStarts; ++start) {
    if (const std::optional<DWORD> status = runOnce(name, line, output, errors)) {
      return *status == 0;
    }
  }
  return false;
}

}  // namespace test
