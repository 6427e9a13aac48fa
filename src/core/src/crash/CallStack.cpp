#include "zek/core/CallStack.h"

#include <cstdio>

#include "platform/Debugger.h"
#include "platform/Format.h"
#include "platform/Process.h"
#include "zek/core/Log.h"
#include "zek/core/StringHelper.h"

namespace zek {
namespace {

/// What a frame pointer points to.
struct FrameLink {
  std::uintptr_t outer;
  std::uintptr_t returnAddress;
};

std::string describeFrame(std::uintptr_t address) {
  const auto place = DebugHelper::getDebugHelper().library().describe(address);
  const char* name =
      place.function.empty() ? "(Function name unavailable)" : place.function.c_str();
  if (place.file.empty()) {
    return platform::format("    0x%.8llX (File and line number not available): %s",
                            static_cast<unsigned long long>(address), name);
  }
  return platform::format("    %s (%d): %s", place.file.c_str(), place.line, name);
}

}  // namespace

DebugHelper::DebugHelper() {
  if (!library_.isLoaded()) std::fputs("DebugHelper: Unable to load dbghelp.dll.", stdout);
  for (const std::string& entry : library_.missingEntries()) {
    std::printf(
        "DebugHelper: The procedure entry point %s could not be located in the dynamic link "
        "library dbghelp.dll.",
        entry.c_str());
  }
}

const DebugHelper& DebugHelper::getDebugHelper() {
  static const DebugHelper& instance = *new DebugHelper;
  return instance;
}

CallStack* CallStack::getCallStack() {
  const auto caller = reinterpret_cast<std::uintptr_t>(__builtin_return_address(0));
  CallStack* stack = new CallStack;
  for (const auto& frame : DebugHelper::getDebugHelper().library().walkStack(nullptr)) {
    // The frames before the caller's are our own.
    if (frame.address == caller || !stack->addresses_.empty()) {
      stack->addresses_.push_back(frame.address);
    }
  }
  return stack;
}

CallStack* CallStack::getCallStack_fast() {
  CallStack* stack = new CallStack;
  auto frame = reinterpret_cast<std::uintptr_t>(__builtin_frame_address(0));
  for (FrameLink link; platform::readMemory(reinterpret_cast<void*>(frame), &link, sizeof link);
       frame = link.outer) {
    // A frame that could be read gives its return address even when the link beyond it is not to
    // be trusted: so the caller is named also where the frames further out keep no chain.
    stack->addresses_.push_back(link.returnAddress);
    if (link.outer <= frame || link.outer % sizeof(void*) != 0) break;
  }
  return stack;
}

void CallStack::addRef() {
  ++references_;
}

void CallStack::destroy() {
  if (--references_ == 0) delete this;
}

void CallStack::dump(Callback& callback) {
  callback.report("Call Stack:");
  for (const std::uintptr_t address : addresses_) callback.report(describeFrame(address).c_str());
}

void DumpCallStack_VS::report(const char* text) {
  platform::writeToDebugger((L"\n" + StringHelper::utf8ToWide(text)).getBuffer());
}

void DumpCallStack_Console::report(const char* text) {
  std::printf("\n%s", text);
}

void DumpCallStack_Log::report(const char* text) {
  Log::debug(L"%s", StringHelper::utf8ToWide(text).getBuffer());
}

}  // namespace zek
