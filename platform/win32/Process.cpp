#include "platform/Process.h"

#include <windows.h>

#include <csignal>

#include "platform/Format.h"

namespace platform {

std::string commandLine() {
  return GetCommandLineA();
}

std::string systemDescription() {
  OSVERSIONINFOA version{};
  version.dwOSVersionInfoSize = sizeof version;
  GetVersionExA(&version);
  return format("Windows OS version %d.%d build %d %s", version.dwMajorVersion,
                version.dwMinorVersion, version.dwBuildNumber, version.szCSDVersion);
}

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
