#include "platform/Fault.h"

#include <malloc.h>
#include <windows.h>

#include <atomic>
#include <utility>

#include "common/NativeFault.h"
#include "win32/Processor.h"

namespace platform {
namespace {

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
  EXCEPTION_RECORD record{};
  CONTEXT context{};
};

[[noreturn, gnu::noinline]] void land() {
  threadBlock().ExceptionList = Guard::innermost->frameHandlers;
  // The C library's `longjmp` would try to unwind the broken frames.
  __builtin_longjmp(Guard::innermost->landing, 1);
}

/// Calls such as `IsBadReadPtr` fault on purpose, and a vectored handler hears of it before they
/// do.
bool isSystemProbe(const EXCEPTION_RECORD& record) {
  const HMODULE module = moduleAt(record.ExceptionAddress);
  return module && (module == GetModuleHandleW(L"kernel32.dll") ||
                    module == GetModuleHandleW(L"kernelbase.dll"));
}

bool accepts(const Guard& guard, Fault& fault) {
  // No stack is left for the filter here, so it is asked after the landing.
  if (faultCode(fault) == EXCEPTION_STACK_OVERFLOW) return true;
  return faultName(faultCode(fault)) && !isSystemProbe(*fault.ExceptionRecord) &&
         guard.filter(&fault);
}

LONG CALLBACK onException(EXCEPTION_POINTERS* fault) {
  Guard* guard = Guard::innermost;
  if (!guard || !accepts(*guard, *fault)) return EXCEPTION_CONTINUE_SEARCH;
  guard->record = *fault->ExceptionRecord;
  guard->context = *fault->ContextRecord;

  // Goes on in `land`, as if called from a little below the guard's own frame.
  constexpr std::uintptr_t kClearance = 1024, kAlignment = 16;
  const std::uintptr_t below = reinterpret_cast<std::uintptr_t>(guard) - kClearance;
  fault->ContextRecord->REGISTER(sp) = below / kAlignment * kAlignment - sizeof(void*);
  fault->ContextRecord->REGISTER(ip) = reinterpret_cast<std::uintptr_t>(&land);
  return EXCEPTION_CONTINUE_EXECUTION;
}

/// The innermost frames of the overflow are still there, far below those of the filter.
void finishOverflow(Guard& guard) {
  Guard::innermost = guard.outer;
  Fault fault{&guard.record, &guard.context};
  if (!guard.filter(&fault)) RaiseException(faultCode(fault), EXCEPTION_NONCONTINUABLE, 0, nullptr);
  _resetstkoflw();
}

}  // namespace

std::optional<std::uint32_t> native::catchFaults(const std::function<void()>& work,
                                                 FaultFilter filter) {
  Guard guard(filter);
  if (__builtin_setjmp(guard.landing) == 0) {
    work();
    return std::nullopt;
  }
  if (guard.record.ExceptionCode == EXCEPTION_STACK_OVERFLOW) finishOverflow(guard);
  return guard.record.ExceptionCode;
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
  return {c.REGISTER(ax), c.REGISTER(bx), c.REGISTER(cx), c.REGISTER(dx),
          c.REGISTER(si), c.REGISTER(di), c.REGISTER(ip), c.REGISTER(sp),
          c.REGISTER(bp), c.EFlags,       c.SegCs,        c.SegSs,
          c.SegDs,        c.SegEs,        c.SegFs,        c.SegGs};
}

}  // namespace platform
