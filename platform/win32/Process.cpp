#include "platform/Process.h"

#include <windows.h>
// After windows.h, which it needs.
#include <psapi.h>

#include <io.h>

#include <csignal>
#include <cstdint>
#include <new>

#include "common/FaultLines.h"
#include "platform/Format.h"

namespace platform {
namespace {

native::FaultLines faultLines;

void writeFaultLine(int signal) {
  faultLines.write(signal, [](const char* text, unsigned int size) { _write(2, text, size); });
  // The C library has put the default action back, so a fault that was raised rather than struck
  // ends the process as well.
  std::raise(signal);
}

}  // namespace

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

void returnFreeMemory() {
  // Large blocks go back by themselves; this gives back the free pages between the small ones.
  HeapCompact(GetProcessHeap(), 0);
}

// The heap keeps the pages of blocks of this size between others once they are freed.
std::uint8_t* takePages(std::size_t size) {
  void* const block = VirtualAlloc(nullptr, size, MEM_RESERVE | MEM_COMMIT, PAGE_READWRITE);
  if (!block) throw std::bad_alloc();
  return static_cast<std::uint8_t*>(block);
}

void givePages(std::uint8_t* block) {
  if (block) VirtualFree(block, 0, MEM_RELEASE);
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

// Wine copies even pages that may not be read, so their protection is looked at first.
bool readMemory(const void* address, void* out, std::size_t size) {
  constexpr DWORD kReadable = PAGE_READONLY | PAGE_READWRITE | PAGE_WRITECOPY | PAGE_EXECUTE_READ |
                              PAGE_EXECUTE_READWRITE | PAGE_EXECUTE_WRITECOPY;
  const auto start = reinterpret_cast<std::uintptr_t>(address);
  if (size > UINTPTR_MAX - start) return false;
  for (std::uintptr_t at = start; at < start + size;) {
    MEMORY_BASIC_INFORMATION region{};
    if (!VirtualQuery(reinterpret_cast<const void*>(at), &region, sizeof region) ||
        region.State != MEM_COMMIT || !(region.Protect & kReadable) ||
        (region.Protect & PAGE_GUARD)) {
      return false;
    }
    at = reinterpret_cast<std::uintptr_t>(region.BaseAddress) + region.RegionSize;
  }
  return ReadProcessMemory(GetCurrentProcess(), address, out, size, nullptr);
}

void handleSignals(void (*handler)(int), const wchar_t* (*describe)(int)) {
  for (const int signal : {SIGINT, SIGBREAK, SIGTERM}) std::signal(signal, handler);
  faultLines.prepare(describe);
  for (const int signal : native::FaultLines::kSignals) std::signal(signal, writeFaultLine);
}

int windowsSignalNumber(int signal) {
  return signal;
}

}  // namespace platform
