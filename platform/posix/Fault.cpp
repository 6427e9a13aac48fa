#include "platform/Fault.h"

#include <setjmp.h>
#include <signal.h>

#include <atomic>
#include <fstream>
#include <memory>
#include <mutex>
#include <string>
#include <utility>

#include "common/NativeFault.h"
#include "posix/FaultRecord.h"

namespace platform {
namespace {

#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
constexpr bool kSanitized = true;
#else
constexpr bool kSanitized = false;
#endif

constexpr int kFaultSignals[] = {SIGSEGV, SIGBUS, SIGFPE, SIGILL};

/// Where the innermost guard of a thread goes on after a fault.
struct Guard {
  explicit Guard(FaultFilter filter) : filter(filter), outer(std::exchange(innermost, this)) {}
  ~Guard() { innermost = outer; }

  static inline thread_local Guard* innermost = nullptr;

  FaultFilter filter;
  Guard* outer;
  sigjmp_buf landing;
  volatile std::uint32_t code = 0;
};

/// Lets the handler run although the thread's own stack is used up.
class SignalStack {
 public:
  SignalStack() {
    const stack_t stack{memory_.get(), 0, kSize};
    sigaltstack(&stack, &previous_);
  }
  ~SignalStack() { sigaltstack(&previous_, nullptr); }

 private:
  static constexpr std::size_t kSize = std::size_t{256} * 1024;

  std::unique_ptr<char[]> memory_{new char[kSize]};
  stack_t previous_{};
};

std::mutex installing;
struct sigaction previousActions[NSIG];
std::atomic<FaultFilter> unhandledFilter;

std::uint32_t codeOf(const siginfo_t& info, const ucontext_t& context) {
  if (info.si_signo == SIGBUS) return 0xC0000006;
  if (info.si_signo == SIGILL) return 0xC000001D;
  if (info.si_signo == SIGFPE) return info.si_code == FPE_INTDIV ? 0xC0000094 : 0xC0000090;

  // Memory this close to the stack pointer is missing only where the stack ends.
  constexpr std::uintptr_t kReach = 4096;
  const auto address = reinterpret_cast<std::uintptr_t>(info.si_addr);
  const std::uintptr_t stackPointer = context.uc_mcontext.gregs[REG_RSP];
  return address - (stackPointer - kReach) < 2 * kReach ? 0xC00000FD : 0xC0000005;
}

void onSignal(int signal, siginfo_t* info, void* context) {
  const auto* machine = static_cast<const ucontext_t*>(context);
  Fault fault{codeOf(*info, *machine), machine};
  const bool sentByProcess = info->si_code <= 0;
  Guard* guard = sentByProcess ? nullptr : Guard::innermost;
  if (guard && guard->filter(&fault)) {
    guard->code = fault.code;
    siglongjmp(guard->landing, 1);
  }

  if (const FaultFilter filter = unhandledFilter) filter(&fault);
  // The faulting instruction runs again, and meets whatever was there before us.
  sigaction(signal, &previousActions[signal], nullptr);
  if (sentByProcess) raise(signal);
}

void installHandler() {
  const std::lock_guard guard(installing);
  for (const int signal : kFaultSignals) {
    struct sigaction current;
    sigaction(signal, nullptr, &current);
    if (current.sa_sigaction == onSignal || (kSanitized && current.sa_handler != SIG_DFL)) continue;

    struct sigaction action {};
    action.sa_sigaction = onSignal;
    action.sa_flags = SA_SIGINFO | SA_ONSTACK | SA_NODEFER;
    sigaction(signal, &action, &previousActions[signal]);
  }
}

}  // namespace

std::optional<std::uint32_t> native::catchFaults(const std::function<void()>& work,
                                                 FaultFilter filter) {
  installHandler();
  const SignalStack stack;
  Guard guard(filter);
  if (sigsetjmp(guard.landing, 1) != 0) return std::uint32_t{guard.code};
  work();
  return std::nullopt;
}

void native::watchUnhandledFaults(FaultFilter filter) {
  unhandledFilter = filter;
  installHandler();
}

long native::filterThrow(FaultFilter filter) {
  ucontext_t context{};
  getcontext(&context);
  Fault fault{kThrownObject, &context};
  return filter(&fault);
}

bool isDebuggerAttached() {
  std::ifstream status("/proc/self/status");
  for (std::string word; status >> word;) {
    if (word == "TracerPid:") return status >> word && word != "0";
  }
  return false;
}

std::uint32_t faultCode(const Fault& fault) {
  return fault.code;
}

Registers faultRegisters(const Fault& fault) {
  const auto at = [&](int index) -> unsigned long long {
    return fault.context->uc_mcontext.gregs[index];
  };
  // The segment registers cs, gs, fs and ss share one word; ds and es are always 0.
  const auto segment = [&](int place) -> unsigned int {
    return at(REG_CSGSFS) >> 16 * place & 0xFFFF;
  };
  return {
      at(REG_RAX), at(REG_RBX), at(REG_RCX), at(REG_RDX), at(REG_RSI),
      at(REG_RDI), at(REG_RIP), at(REG_RSP), at(REG_RBP), static_cast<unsigned int>(at(REG_EFL)),
      segment(0),  segment(3),  0,           0,           segment(2),
      segment(1)};
}

}  // namespace platform
