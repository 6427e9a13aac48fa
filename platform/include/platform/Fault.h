#pragma once

#include <cstdint>
#include <functional>
#include <optional>

struct _EXCEPTION_POINTERS;

/// Processor faults and stray throws. The handlers behind these calls belong to the whole process,
/// so only one library may use them.
namespace platform {

/// What went wrong and where: the Windows `EXCEPTION_POINTERS`, or on Linux a record of our own.
using Fault = ::_EXCEPTION_POINTERS;

/// Runs on the failing thread. 1 accepts the fault, and 0 leaves it to others.
using FaultFilter = long (*)(Fault* fault);

/// The code of a thrown C++ object.
inline constexpr std::uint32_t kThrownObject = 0xE06D7363;

/// Calls `work`. When a fault or a throw escapes it and `filter` accepts that, gives its code.
/// After a fault no destructor of `work` has run. A sanitizer keeps the faults that it watches.
std::optional<std::uint32_t> runGuarded(const std::function<void()>& work, FaultFilter filter);

/// Shows `filter` whatever is about to end the process.
void setUnhandledFaultFilter(FaultFilter filter);

bool isDebuggerAttached();

/// The Windows exception code, also on Linux.
std::uint32_t faultCode(const Fault& fault);

/// The name of a code, such as "ACCESS_VIOLATION"; null when it is no fault of the processor.
const char* faultName(std::uint32_t code);

struct Registers {
  unsigned long long ax, bx, cx, dx, si, di, ip, sp, bp;
  unsigned int flags, cs, ss, ds, es, fs, gs;
};

Registers faultRegisters(const Fault& fault);

}  // namespace platform
