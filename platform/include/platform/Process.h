#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

namespace platform {

/// The line that started this process.
std::string commandLine();

/// The system's id of this process.
std::uint32_t processId();

/// The operating system and its version, in words.
std::string systemDescription();

/// How many bytes of this process's memory are resident now; 0 when the system does not tell.
std::uint64_t workingSetBytes();

/// Asks the system to back the pages of `bytes` at `start`, which the caller is about to write, in
/// one step rather than a fault at a time as they are first touched. Only a hint: the contents stay
/// as they are, and where the system has no such request nothing happens.
void prepareForWriting(void* start, std::size_t bytes);

/// Copies this process's memory, and gives false instead of faulting when it is not readable.
bool readMemory(const void* address, void* out, std::size_t size);

/// Has `handler` called for the signals that ask the process to end and for those of its faults.
/// The former arrive on a thread of their own, so the handler may take locks; after the latter the
/// process ends. One program or library at most may call this.
void handleSignals(void (*handler)(int signal));

/// The number that the Windows C library has for a signal of this system.
int windowsSignalNumber(int signal);

}  // namespace platform
