#include "platform/ChildProcess.h"

#include <windows.h>

#include <algorithm>
#include <thread>
#include <utility>
#include <vector>

namespace platform {
namespace {

constexpr auto kWaitStep = std::chrono::milliseconds(2);

/// One argument as the C run-time library splits a command line.
void appendQuoted(std::wstring& line, const std::wstring& argument) {
  if (!line.empty()) line += L' ';
  if (!argument.empty() && argument.find_first_of(L" \t\n\v\"") == std::wstring::npos) {
    line += argument;
    return;
  }
  line += L'"';
  std::size_t backslashes = 0;
  for (const wchar_t c : argument) {
    if (c == L'\\') {
      ++backslashes;
      continue;
    }
    line.append(c == L'"' ? backslashes * 2 + 1 : backslashes, L'\\');
    backslashes = 0;
    line += c;
  }
  line.append(backslashes * 2, L'\\');
  line += L'"';
}

/// The start-up attribute that names the only handles a child inherits.
class HandleList {
 public:
  explicit HandleList(std::vector<HANDLE> handles) : handles_(std::move(handles)) {
    SIZE_T size = 0;
    InitializeProcThreadAttributeList(nullptr, 1, 0, &size);
    storage_.resize(size);
    auto* list = reinterpret_cast<LPPROC_THREAD_ATTRIBUTE_LIST>(storage_.data());
    if (!InitializeProcThreadAttributeList(list, 1, 0, &size)) return;
    if (!UpdateProcThreadAttribute(list, 0, PROC_THREAD_ATTRIBUTE_HANDLE_LIST, handles_.data(),
                                   handles_.size() * sizeof(HANDLE), nullptr, nullptr)) {
      DeleteProcThreadAttributeList(list);
      return;
    }
    list_ = list;
  }
  HandleList(const HandleList&) = delete;
  HandleList& operator=(const HandleList&) = delete;
  ~HandleList() {
    if (list_) DeleteProcThreadAttributeList(list_);
  }

  /// Null when the list could not be made.
  LPPROC_THREAD_ATTRIBUTE_LIST attributes() const { return list_; }

 private:
  std::vector<HANDLE> handles_;
  std::vector<unsigned char> storage_;
  LPPROC_THREAD_ATTRIBUTE_LIST list_ = nullptr;
};

}  // namespace

std::wstring programFileName(std::wstring_view name) {
  return std::wstring(name) + L".exe";
}

ChildProcess::ChildProcess(const std::filesystem::path& program,
                           const std::vector<std::wstring>& arguments) {
  SECURITY_ATTRIBUTES inheritable = {sizeof inheritable, nullptr, TRUE};
  HANDLE readEnd = nullptr, writeEnd = nullptr;
  if (!CreatePipe(&readEnd, &writeEnd, &inheritable, 0)) {
    error_ = static_cast<int>(GetLastError());
    pipeFailed_ = true;
    return;
  }
  SetHandleInformation(readEnd, HANDLE_FLAG_INHERIT, 0);

  std::wstring line;
  appendQuoted(line, program.wstring());
  for (const std::wstring& argument : arguments) appendQuoted(line, argument);

  STARTUPINFOEXW startup = {};
  GetStartupInfoW(&startup.StartupInfo);
  startup.StartupInfo.cb = sizeof startup;
  startup.StartupInfo.dwFlags |= STARTF_USESTDHANDLES | STARTF_USESHOWWINDOW;
  startup.StartupInfo.wShowWindow = SW_HIDE;
  startup.StartupInfo.hStdInput = nullptr;
  startup.StartupInfo.hStdOutput = startup.StartupInfo.hStdError = writeEnd;
  // The child inherits its own end of the pipe alone: a handle that another thread has just made
  // inheritable for a child of its own would otherwise keep that child's pipe open.
  HandleList inherited({writeEnd});
  startup.lpAttributeList = inherited.attributes();
  PROCESS_INFORMATION child = {};
  const BOOL created = startup.lpAttributeList &&
                       CreateProcessW(program.c_str(), line.data(), nullptr, nullptr, TRUE,
                                      CREATE_NO_WINDOW | EXTENDED_STARTUPINFO_PRESENT, nullptr,
                                      nullptr, &startup.StartupInfo, &child);
  error_ = created ? 0 : static_cast<int>(GetLastError());
  // Only the child writes, so that the pipe ends with the last of its writers.
  CloseHandle(writeEnd);
  if (!created) {
    CloseHandle(readEnd);
    return;
  }
  CloseHandle(child.hThread);
  started_ = true;
  handles_.process = child.hProcess;
  handles_.output = readEnd;
}

void ChildProcess::release() {
  closeOutput();
  if (handles_.process) CloseHandle(handles_.process);
  handles_.process = nullptr;
  started_ = false;
}

void ChildProcess::closeOutput() {
  if (handles_.output) CloseHandle(handles_.output);
  handles_.output = nullptr;
}

void ChildProcess::terminate() {
  if (handles_.process && !ended_) TerminateProcess(handles_.process, 0);
}

std::uint32_t ChildProcess::id() const {
  return handles_.process ? GetProcessId(handles_.process) : 0;
}

bool ChildProcess::wait(std::chrono::milliseconds limit) {
  if (!handles_.process || ended_) return true;
  ended_ =
      WaitForSingleObject(handles_.process, static_cast<DWORD>(limit.count())) == WAIT_OBJECT_0;
  return ended_;
}

int ChildProcess::read(std::span<char> buffer, std::chrono::milliseconds limit) {
  if (!handles_.output) return kEnded;
  // An anonymous pipe cannot be waited on, so it is peeked at until something comes.
  const auto deadline = std::chrono::steady_clock::now() + limit;
  for (;;) {
    DWORD waiting = 0;
    if (!PeekNamedPipe(handles_.output, nullptr, 0, nullptr, &waiting, nullptr)) return kEnded;
    if (waiting > 0) break;
    if (std::chrono::steady_clock::now() >= deadline) return 0;
    std::this_thread::sleep_for(kWaitStep);
  }
  DWORD received = 0;
  const auto room = static_cast<DWORD>(std::min<std::size_t>(buffer.size(), MAXDWORD));
  if (!ReadFile(handles_.output, buffer.data(), room, &received, nullptr)) return kEnded;
  return static_cast<int>(received);
}

bool startSharingOutput(const std::filesystem::path& program,
                        const std::vector<std::wstring>& arguments) {
  std::wstring line;
  appendQuoted(line, program.wstring());
  for (const std::wstring& argument : arguments) appendQuoted(line, argument);
  STARTUPINFOW startup = {};
  startup.cb = sizeof startup;
  startup.dwFlags = STARTF_USESTDHANDLES;
  startup.hStdOutput = GetStdHandle(STD_OUTPUT_HANDLE);
  startup.hStdError = GetStdHandle(STD_ERROR_HANDLE);
  PROCESS_INFORMATION child = {};
  if (!CreateProcessW(program.c_str(), line.data(), nullptr, nullptr, TRUE, CREATE_NO_WINDOW,
                      nullptr, nullptr, &startup, &child)) {
    return false;
  }
  CloseHandle(child.hThread);
  CloseHandle(child.hProcess);
  return true;
}

}  // namespace platform
