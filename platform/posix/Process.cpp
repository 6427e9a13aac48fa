#include "platform/Process.h"

#include <fcntl.h>
#include <malloc.h>
#include <semaphore.h>
#include <signal.h>
#include <sys/mman.h>
#include <sys/syscall.h>
#include <sys/utsname.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstdint>
#include <fstream>
#include <new>
#include <thread>
#include <utility>

#include "common/FaultLines.h"

namespace platform {
namespace {

std::atomic<void (*)(int)> signalHandler;
std::atomic<int> pendingSignal;
sem_t signalArrived;

/// Does only what is safe in the middle of any other call.
void passToRelay(int signal) {
  const int interruptedError = errno;
  pendingSignal = signal;
  sem_post(&signalArrived);
  errno = interruptedError;
}

void relaySignals() {
  for (;;) {
    if (sem_wait(&signalArrived) == 0) signalHandler.load()(pendingSignal);
  }
}

native::FaultLines faultLines;

void writeFaultLine(int signal) {
  faultLines.write(signal, [](const char* text, unsigned int size) {
    [[maybe_unused]] const ssize_t written = write(STDERR_FILENO, text, size);
  });
  // The default action is back, so a fault that was raised rather than struck ends the process as
  // well once the handler returns.
  raise(signal);
}

void setAction(int signal, void (*handler)(int), int flags) {
  struct sigaction action {};
  action.sa_handler = handler;
  action.sa_flags = flags;
  sigaction(signal, &action, nullptr);
}

}  // namespace

std::uint32_t processId() {
  return static_cast<std::uint32_t>(getpid());
}

std::uint64_t workingSetBytes() {
  // The second number is the resident size, in pages.
  std::ifstream statm("/proc/self/statm");
  std::uint64_t size = 0, resident = 0;
  if (!(statm >> size >> resident)) return 0;
  return resident * static_cast<std::uint64_t>(sysconf(_SC_PAGESIZE));
}

void returnFreeMemory() {
  malloc_trim(0);
}

// The heap gives these back once trimmed.
std::uint8_t* takePages(std::size_t size) {
  return new std::uint8_t[size];
}

void givePages(std::uint8_t* block) {
  delete[] block;
}

std::string commandLine() {
  std::ifstream arguments("/proc/self/cmdline");
  std::string line;
  for (std::string argument; std::getline(arguments, argument, '\0');) {
    line += (line.empty() ? "" : " ") + argument;
  }
  return line;
}

std::string systemDescription() {
  utsname system{};
  uname(&system);
  return std::string(system.sysname) + " " + system.release;
}

void prepareForWriting(void* start, std::size_t bytes) {
#ifdef MADV_POPULATE_WRITE
  // Only the whole pages inside the range: the rest may belong to others. A kernel older than the
  // request refuses it, as does memory that cannot be written, and the pages are then faulted in
  // as they are written, as ever.
  const auto page = static_cast<std::uintptr_t>(sysconf(_SC_PAGESIZE));
  const auto first = (reinterpret_cast<std::uintptr_t>(start) + page - 1) & ~(page - 1);
  const auto end = (reinterpret_cast<std::uintptr_t>(start) + bytes) & ~(page - 1);
  // A refusal sets errno, which the caller may still be about to read for a failure of its own.
  const int error = errno;
  if (first < end) madvise(reinterpret_cast<void*>(first), end - first, MADV_POPULATE_WRITE);
  errno = error;
#else
  static_cast<void>(start);
  static_cast<void>(bytes);
#endif
}

bool readMemory(const void* address, void* out, std::size_t size) {
  // The kernel checks what is written to a pipe. The bare call keeps sanitizers out of it.
  int ends[2];
  if (pipe2(ends, O_CLOEXEC | O_NONBLOCK) != 0) return false;
  const auto count = static_cast<ssize_t>(size);
  const bool copied =
      syscall(SYS_write, ends[1], address, size) == count && read(ends[0], out, size) == count;
  close(ends[0]);
  close(ends[1]);
  return copied;
}

void handleSignals(void (*handler)(int), const wchar_t* (*describe)(int)) {
  if (!signalHandler.exchange(handler)) {
    sem_init(&signalArrived, 0, 0);
    std::thread(relaySignals).detach();
  }
  for (const int signal : {SIGINT, SIGTERM}) setAction(signal, passToRelay, SA_RESTART);
  faultLines.prepare(describe);
  for (const int signal : native::FaultLines::kSignals) {
    setAction(signal, writeFaultLine, SA_RESETHAND);
  }
}

int windowsSignalNumber(int signal) {
  // The signals that the Windows C library knows, with its numbers for them.
  constexpr std::pair<int, int> kNumbers[] = {{SIGINT, 2},   {SIGILL, 4},   {SIGFPE, 8},
                                              {SIGSEGV, 11}, {SIGTERM, 15}, {SIGABRT, 22}};
  for (const auto& [own, windows] : kNumbers) {
    if (own == signal) return windows;
  }
  return 0;
}

}  // namespace platform
