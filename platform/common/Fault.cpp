#include "platform/Fault.h"

#include <atomic>
#include <cstdlib>
#include <exception>
#include <utility>

#include "common/NativeFault.h"

namespace platform {
namespace {

constexpr std::pair<std::uint32_t, const char*> kFaultNames[] = {
    {0x80000001, "GUARD_PAGE"},
    {0x80000002, "DATATYPE_MISALIGNMENT"},
    {0x80000003, "BREAKPOINT"},
    {0x80000004, "SINGLE_STEP"},
    {0xC0000005, "ACCESS_VIOLATION"},
    {0xC0000006, "IN_PAGE_ERROR"},
    {0xC0000008, "INVALID_HANDLE"},
    {0xC000001D, "ILLEGAL_INSTRUCTION"},
    {0xC0000025, "NONCONTINUABLE_EXCEPTION"},
    {0xC0000026, "INVALID_DISPOSITION"},
    {0xC000008C, "ARRAY_BOUNDS_EXCEEDED"},
    {0xC000008D, "FLT_DENORMAL_OPERAND"},
    {0xC000008E, "FLT_DIVIDE_BY_ZERO"},
    {0xC000008F, "FLT_INEXACT_RESULT"},
    {0xC0000090, "FLT_INVALID_OPERATION"},
    {0xC0000091, "FLT_OVERFLOW"},
    {0xC0000092, "FLT_STACK_CHECK"},
    {0xC0000093, "FLT_UNDERFLOW"},
    {0xC0000094, "INT_DIVIDE_BY_ZERO"},
    {0xC0000095, "INT_OVERFLOW"},
    {0xC0000096, "PRIV_INSTRUCTION"},
    {0xC00000FD, "STACK_OVERFLOW"},
};

}  // namespace

const char* faultName(std::uint32_t code) {
  for (const auto& [itsCode, name] : kFaultNames) {
    if (itsCode == code) return name;
  }
  return nullptr;
}

std::optional<std::uint32_t> runGuarded(const std::function<void()>& work, FaultFilter filter) {
  try {
    return native::catchFaults(work, filter);
  } catch (...) {
    if (!native::filterThrow(filter)) throw;
    return kThrownObject;
  }
}

void setUnhandledFaultFilter(FaultFilter filter) {
  native::watchUnhandledFaults(filter);

  // A throw that nobody catches never reaches the operating system.
  static std::atomic<FaultFilter> throwFilter;
  throwFilter = filter;
  static const std::terminate_handler previous = std::set_terminate([] {
    native::filterThrow(throwFilter);
    if (previous) previous();
    std::abort();
  });
}

}  // namespace platform
