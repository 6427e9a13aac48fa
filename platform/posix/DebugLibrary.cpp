#include "platform/DebugLibrary.h"

#include <cxxabi.h>
#include <dlfcn.h>
#include <execinfo.h>
#include <link.h>

#include <algorithm>
#include <cstdlib>
#include <span>

#include "platform/Library.h"
#include "platform/Text.h"

namespace platform {
namespace {

using OnModule = std::function<void(const DebugLibrary::Module&)>;

/// Without its parameter list, as Windows names a function.
std::string readableName(const char* symbol) {
  char* demangled = abi::__cxa_demangle(symbol, nullptr, nullptr, nullptr);
  std::string name = demangled ? demangled : symbol;
  std::free(demangled);

  int depth = 0;
  for (std::size_t i = name.rfind(')'); i != std::string::npos; --i) {
    depth += (name[i] == ')') - (name[i] == '(');
    if (depth == 0) return name.substr(0, i);
  }
  return name;
}

int visitModule(dl_phdr_info* info, std::size_t, void* onModule) {
  DebugLibrary::Module module;
  module.base = info->dlpi_addr;
  module.path = *info->dlpi_name ? fromUtf8(info->dlpi_name) : fromPath(programPath());
  for (const auto& segment : std::span(info->dlpi_phdr, info->dlpi_phnum)) {
    const auto end = static_cast<std::uint32_t>(segment.p_vaddr + segment.p_memsz);
    if (segment.p_type == PT_LOAD) module.size = std::max(module.size, end);
  }
  (*static_cast<const OnModule*>(onModule))(module);
  return 0;
}

}  // namespace

/// All that is needed here is linked.
class DebugLibrary::Entries {};

DebugLibrary::DebugLibrary() : loaded_(true) {}
DebugLibrary::~DebugLibrary() = default;

std::vector<DebugLibrary::Frame> DebugLibrary::walkStack(const Fault* fault, const Narrow&) const {
  std::vector<void*> addresses(kMostFrames);
  addresses.resize(backtrace(addresses.data(), kMostFrames));

  // The walk starts in the handler, and passes through the place of the fault.
  void* start =
      fault ? reinterpret_cast<void*>(faultRegisters(*fault).ip) : __builtin_return_address(0);
  auto first = std::ranges::find(addresses, start);
  if (first == addresses.end()) first = addresses.begin();

  std::vector<Frame> frames;
  for (void* address : std::span(first, addresses.end())) {
    frames.emplace_back().address = reinterpret_cast<std::uintptr_t>(address);
  }
  return frames;
}

DebugLibrary::Place DebugLibrary::describe(std::uintptr_t address) const {
  Dl_info info{};
  Place place;
  if (dladdr(reinterpret_cast<void*>(address), &info) && info.dli_sname) {
    place.function = readableName(info.dli_sname);
  }
  return place;
}

bool DebugLibrary::hasMiniDumps() {
  return false;
}

bool DebugLibrary::writeMiniDump(const std::filesystem::path&, Fault*,
                                 const OnModule& onModule) const {
  dl_iterate_phdr(visitModule, const_cast<OnModule*>(&onModule));
  return false;
}

}  // namespace platform
