#include "platform/Process.h"

#include <windows.h>
// After windows.h, which it needs.
#include <psapi.h>

#include <csignal>

#include "platform/Format.h"

namespace platform {

std::string commandLine() {
  return GetCommandLineA();
}

std::uint32_t processId() {
  return GetCurrentProcessId();
}

std::uint64_t workingSetBytes() {
  PROCESS_MEMORY_COUNTERS counters{};
  counters.cb = sizeof counters;
  if (!K32GetProcessMemoryInfo(GetCurrentProcess(), &counters, sizeof counters)) return 0;
  return counters.WorkingSetSize;
}

std::string systemDescription() {
  OSVERSIONINFOA version{};
  version.dwOSVersionInfoSize = sizeof version;
  GetVersionExA(&version);
  return format("Windows OS version %d.%d build %d %s", version.dwMajorVersion,
                version.dwMinorVersion, version.dwBuildNumber, version.szCSDVersion);
}

// Windows has no such request for memory of the heap; its pages are backed as they are written.
void prepareForWriting(void*, std::size_t) {}

bool readMemory(const void* address, void* out, std::size_t size) {
  return ReadProcessMemory(GetCurrentProcess(), address, out, size, nullptr);
}

void handleSignals(void (*handler)(int)) {
  for (const int signal : {SIGINT, SIGBREAK, SIGTERM, SIGILL, SIGFPE, SIGSEGV, SIGABRT}) {
    std::signal(signal, handler);
  }
}

int windowsSignalNumber(int signal) {
  return signal;
}

}  // namespace platform
