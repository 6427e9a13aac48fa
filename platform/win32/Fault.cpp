#include "platform/Fault.h"

#include <malloc.h>
#include <windows.h>

#include <atomic>
#include <utility>

#include "common/NativeFault.h"
#include "win32/Processor.h"

namespace platform {
namespace {

/// What stays usable of a stack after it has overflowed, for the filter to run on.
constexpr ULONG kFilterStackSize = 128 * 1024;

LONG CALLBACK onException(EXCEPTION_POINTERS* fault);

// GCC takes the small offset in the thread's segment for a bad address.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Warray-bounds"
NT_TIB& threadBlock() {
  return *reinterpret_cast<NT_TIB*>(NtCurrentTeb());
}
#pragma GCC diagnostic pop

/// Where the innermost guard of a thread goes on after a fault.
struct Guard {
  explicit Guard(FaultFilter filter) : filter(filter), outer(std::exchange(innermost, this)) {}
  ~Guard() {
    innermost = outer;
    RemoveVectoredExceptionHandler(handler);
  }

  static inline thread_local Guard* innermost = nullptr;

  FaultFilter filter;
  Guard* outer;
  void* handler = AddVectoredExceptionHandler(FALSE, onException);
  /// The chain of frame handlers, which a 32-bit program keeps on its stack.
  decltype(NT_TIB::ExceptionList) frameHandlers = threadBlock().ExceptionList;
  void* landing[5];
  volatile std::uint32_t code = 0;
};

[[noreturn, gnu::noinline]] void land() {
  threadBlock().ExceptionList = Guard::innermost->frameHandlers;
  // The C library's `longjmp` would try to unwind the broken frames.
  __builtin_longjmp(Guard::innermost->landing, 1);
}

/// Calls such as `IsBadReadPtr` fault on purpose, and a vectored handler hears of it before they do.
bool isSystemProbe(const EXCEPTION_RECORD& record) {
  const HMODULE module = moduleAt(record.ExceptionAddress);
  return module && (module == GetModuleHandleW(L"kernel32.dll") ||
                    module == GetModuleHandleW(L"kernelbase.dll"));
}

LONG CALLBACK onException(EXCEPTION_POINTERS* fault) {
  const std::uint32_t code = faultCode(*fault);
  if (!Guard::innermost || !faultName(code) || isSystemProbe(*fault->ExceptionRecord)) {
    return EXCEPTION_CONTINUE_SEARCH;
  }

  // The debug help library handles faults of its own.
  Guard* guard = std::exchange(Guard::innermost, nullptr);
  const bool accepted = guard->filter(fault);
  Guard::innermost = guard;
  if (!accepted) return EXCEPTION_CONTINUE_SEARCH;

  // Goes on in `land`, as if called from a little below the guard's own frame.
  constexpr std::uintptr_t kClearance = 1024, kAlignment = 16;
  const std::uintptr_t below = reinterpret_cast<std::uintptr_t>(guard) - kClearance;
  fault->ContextRecord->REGISTER(sp) = below / kAlignment * kAlignment - sizeof(void*);
  fault->ContextRecord->REGISTER(ip) = reinterpret_cast<std::uintptr_t>(&land);
  guard->code = code;
  return EXCEPTION_CONTINUE_EXECUTION;
}

}  // namespace

std::optional<std::uint32_t> native::catchFaults(const std::function<void()>& work,
                                                 FaultFilter filter) {
  ULONG reserve = kFilterStackSize;
  SetThreadStackGuarantee(&reserve);

  Guard guard(filter);
  if (__builtin_setjmp(guard.landing) == 0) {
    work();
    return std::nullopt;
  }
  if (guard.code == EXCEPTION_STACK_OVERFLOW) _resetstkoflw();
  return std::uint32_t{guard.code};
}

void native::watchUnhandledFaults(FaultFilter filter) {
  static std::atomic<FaultFilter> current;
  current = filter;
  struct Adaptor {
    static LONG WINAPI call(EXCEPTION_POINTERS* fault) { return current.load()(fault); }
  };
  SetUnhandledExceptionFilter(&Adaptor::call);
}

long native::filterThrow(FaultFilter filter) {
  CONTEXT context;
  RtlCaptureContext(&context);
  EXCEPTION_RECORD record{};
  record.ExceptionCode = kThrownObject;
  record.ExceptionAddress = reinterpret_cast<void*>(context.REGISTER(ip));
  Fault fault{&record, &context};
  return filter(&fault);
}

bool isDebuggerAttached() {
  return IsDebuggerPresent();
}

std::uint32_t faultCode(const Fault& fault) {
  return fault.ExceptionRecord->ExceptionCode;
}

Registers faultRegisters(const Fault& fault) {
  const CONTEXT& c = *fault.ContextRecord;
  return {c.REGISTER(ax), c.REGISTER(bx), c.REGISTER(cx), c.REGISTER(dx), c.REGISTER(si),
          c.REGISTER(di), c.REGISTER(ip), c.REGISTER(sp), c.REGISTER(bp), c.EFlags,
          c.SegCs,        c.SegSs,        c.SegDs,        c.SegEs,        c.SegFs,
          c.SegGs};
}

}  // namespace platform
