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

/// Hands the heap's free pages back to the system, after a large block has been freed; the heap
/// would otherwise keep them for later allocations.
void returnFreeMemory();

/// A block of `size` bytes of its own, whose pages go back to the system as soon as it is given
/// back with `givePages`, for buffers that many connections take at once. Throws std::bad_alloc
/// when there is no room.
std::uint8_t* takePages(std::size_t size);
void givePages(std::uint8_t* block);

/// Asks the system to back the pages of `bytes` at `start`, which the caller is about to write, in
/// one step rather than a fault at a time as they are first touched. Only a hint: the contents stay
/// as they are, and where the system has no such request nothing happens.
void prepareForWriting(void* start, std::size_t bytes);

/// Copies this process's memory, and gives false instead of faulting when it is not readable.
bool readMemory(const void* address, void* out, std::size_t size);

/// Has `handler` called, on a thread of its own, for the signals that ask the process to end, so
/// that it may take locks. A fault may strike inside an allocation or under any lock, so none of
/// the handler's code runs for one: `describe` is asked ahead for each fault's text, and the fault
/// only writes that line to standard error before it ends the process. One program or library at
/// most may call this.
void handleSignals(void (*handler)(int signal), const wchar_t* (*describe)(int signal));

/// The number that the Windows C library has for a signal of this system; 0 for one it lacks.
int windowsSignalNumber(int signal);

}  // namespace platform
