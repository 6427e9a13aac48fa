#include "platform/DebugLibrary.h"

#include <windows.h>

#include <dbghelp.h>

#include <optional>

#include "platform/Library.h"
#include "platform/ValueFormatter.h"
#include "win32/Processor.h"

namespace platform {
namespace {

using OnModule = std::function<void(const DebugLibrary::Module&)>;

/// The types of one module, as the debug help library knows them.
class ModuleTypes final : public TypeQuery {
 public:
  ModuleTypes(decltype(&SymGetTypeInfo) getTypeInfo, DWORD64 moduleBase,
              const DebugLibrary::Narrow& narrow)
      : getTypeInfo_(getTypeInfo), moduleBase_(moduleBase), narrow_(narrow) {}

  std::optional<std::uint32_t> tag(std::uint32_t type) const override {
    return ask<std::uint32_t>(type, TI_GET_SYMTAG);
  }
  std::optional<std::uint64_t> length(std::uint32_t type) const override {
    return ask<std::uint64_t>(type, TI_GET_LENGTH);
  }
  std::optional<std::uint32_t> pointee(std::uint32_t type) const override {
    return ask<std::uint32_t>(type, TI_GET_TYPE);
  }
  std::optional<std::uint32_t> basicType(std::uint32_t type) const override {
    return ask<std::uint32_t>(type, TI_GET_BASETYPE);
  }
  std::optional<std::string> name(std::uint32_t type) const override {
    const auto wide = ask<wchar_t*>(type, TI_GET_SYMNAME);
    if (!wide) return std::nullopt;
    const std::string text = narrow_(*wide);
    LocalFree(*wide);
    return text;
  }

 private:
  template <class T>
  std::optional<T> ask(std::uint32_t type, IMAGEHLP_SYMBOL_TYPE_INFO question) const {
    T answer{};
    if (!getTypeInfo_(GetCurrentProcess(), moduleBase_, type, question, &answer)) return {};
    return answer;
  }

  decltype(&SymGetTypeInfo) getTypeInfo_;
  DWORD64 moduleBase_;
  const DebugLibrary::Narrow& narrow_;
};

/// Collects the variables of one frame.
struct VariableSearch {
  static BOOL CALLBACK visit(SYMBOL_INFO* symbol, ULONG, void* self) {
    static_cast<VariableSearch*>(self)->add(*symbol);
    return TRUE;
  }

  void add(const SYMBOL_INFO& symbol) {
    const std::optional<DWORD64> address = addressOf(symbol);
    if (!address) return;
    const ModuleTypes types(getTypeInfo, symbol.ModBase, narrow);
    auto& variables = symbol.Flags & SYMFLAG_PARAMETER ? frame.parameters : frame.locals;
    variables.push_back(
        {symbol.Name,
         formatSymbolValue(types, symbol.TypeIndex,
                           reinterpret_cast<void*>(static_cast<std::uintptr_t>(*address)))});
  }

  /// Where the variable lies, when it lies in memory: a static one has an address of its own.
  std::optional<DWORD64> addressOf(const SYMBOL_INFO& symbol) const {
    if (symbol.Flags & SYMFLAG_REGREL) return baseOf(symbol.Register) + symbol.Address;
    if (symbol.Flags & SYMFLAG_FRAMEREL) return place.AddrFrame.Offset + symbol.Address;
    constexpr ULONG kElsewhere =
        SYMFLAG_REGISTER | SYMFLAG_TLSREL | SYMFLAG_CONSTANT | SYMFLAG_VALUEPRESENT | SYMFLAG_NULL;
    if (symbol.Flags & kElsewhere || symbol.Address == 0) return std::nullopt;
    return symbol.Address;
  }

  /// Optimised code places its variables relative to the stack pointer, which the walk knows for
  /// each frame; anything else is taken to be relative to the frame pointer.
  DWORD64 baseOf(ULONG reg) const {
    constexpr ULONG kStackPointer = sizeof(void*) == 8 ? 335 /* rsp */ : 21 /* esp */;
    return reg == kStackPointer ? place.AddrStack.Offset : place.AddrFrame.Offset;
  }

  decltype(&SymGetTypeInfo) getTypeInfo;
  const DebugLibrary::Narrow& narrow;
  const STACKFRAME64& place;
  DebugLibrary::Frame& frame;
};

BOOL CALLBACK visitDumpPart(void* onModule, const PMINIDUMP_CALLBACK_INPUT input,
                            PMINIDUMP_CALLBACK_OUTPUT) {
  if (input->CallbackType != ModuleCallback) return TRUE;
  const MINIDUMP_MODULE_CALLBACK module = input->Module;
  const DWORD high = module.VersionInfo.dwFileVersionMS, low = module.VersionInfo.dwFileVersionLS;
  (*static_cast<const OnModule*>(onModule))({static_cast<std::uintptr_t>(module.BaseOfImage),
                                             module.FullPath,
                                             {HIWORD(high), LOWORD(high), HIWORD(low), LOWORD(low)},
                                             module.SizeOfImage});
  return TRUE;
}

}  // namespace

/// The library and its entry points, each under its own name.
class DebugLibrary::Entries {
  template <class Function>
  Function* find(const char* name) {
    Function* entry = library.find<Function>(name);
    if (!entry) missing.push_back(name);
    return entry;
  }

 public:
  Library library{L"dbghelp.dll"};
  std::vector<std::string> missing;

#define ENTRY(name) decltype(::name)* const name = find<decltype(::name)>(#name)
  ENTRY(SymInitialize);
  ENTRY(SymCleanup);
  ENTRY(SymGetOptions);
  ENTRY(SymSetOptions);
  ENTRY(StackWalk64);
  ENTRY(SymFunctionTableAccess64);
  ENTRY(SymGetModuleBase64);
  ENTRY(SymFromAddr);
  ENTRY(SymGetLineFromAddr64);
  ENTRY(SymSetContext);
  ENTRY(SymEnumSymbols);
  ENTRY(SymGetTypeInfo);
  ENTRY(MiniDumpWriteDump);
#undef ENTRY

  void findVariables(const STACKFRAME64& place, const Narrow& narrow, Frame& frame) const {
    IMAGEHLP_STACK_FRAME scope{};
    scope.InstructionOffset = place.AddrPC.Offset;
    scope.FrameOffset = place.AddrFrame.Offset;
    scope.StackOffset = place.AddrStack.Offset;
    // A frame in the same scope as the last one gives false without an error.
    SetLastError(ERROR_SUCCESS);
    if (!SymSetContext(GetCurrentProcess(), &scope, nullptr) && GetLastError() != 0) return;
    VariableSearch search{SymGetTypeInfo, narrow, place, frame};
    SymEnumSymbols(GetCurrentProcess(), 0, nullptr, &VariableSearch::visit, &search);
  }
};

DebugLibrary::DebugLibrary() {
  auto entries = std::make_unique<Entries>();
  loaded_ = static_cast<bool>(entries->library);
  if (loaded_) missingEntries_ = entries->missing;
  if (!entries->missing.empty()) return;

  entries->library.keepLoaded();
  entries->SymSetOptions(entries->SymGetOptions() | SYMOPT_UNDNAME | SYMOPT_DEFERRED_LOADS |
                         SYMOPT_LOAD_LINES);
  // A process has one symbol session, and an earlier one lacks the modules loaded since.
  entries->SymCleanup(GetCurrentProcess());
  entries->SymInitialize(GetCurrentProcess(), nullptr, TRUE);
  entries_ = std::move(entries);
}

DebugLibrary::~DebugLibrary() = default;

// A 32-bit `RtlCaptureContext` reads its caller's frame pointer.
[[gnu::noinline, gnu::optimize("no-omit-frame-pointer")]] std::vector<DebugLibrary::Frame>
DebugLibrary::walkStack(const Fault* fault, const Narrow& narrow) const {
  if (!entries_) return {};
  CONTEXT context;
  RtlCaptureContext(&context);
  if (fault) context = *fault->ContextRecord;

  STACKFRAME64 place{};
  place.AddrPC = {context.REGISTER(ip), 0, AddrModeFlat};
  place.AddrStack = {context.REGISTER(sp), 0, AddrModeFlat};
  place.AddrFrame = {context.REGISTER(bp), 0, AddrModeFlat};

  const auto caller = reinterpret_cast<std::uintptr_t>(__builtin_return_address(0));
  std::vector<Frame> frames;
  for (int step = 0; step < kMostFrames; ++step) {
    if (!entries_->StackWalk64(kMachineType, GetCurrentProcess(), GetCurrentThread(), &place,
                               &context, nullptr, entries_->SymFunctionTableAccess64,
                               entries_->SymGetModuleBase64, nullptr)) {
      break;
    }
    if (place.AddrPC.Offset == 0) continue;
    if (!fault && place.AddrPC.Offset == caller) frames.clear();
    frames.emplace_back().address = static_cast<std::uintptr_t>(place.AddrPC.Offset);
    if (narrow) entries_->findVariables(place, narrow, frames.back());
  }
  return frames;
}

DebugLibrary::Place DebugLibrary::describe(std::uintptr_t address) const {
  Place place;
  if (!entries_) return place;

  SYMBOL_INFO_PACKAGE symbol{};
  symbol.si.SizeOfStruct = sizeof symbol.si;
  symbol.si.MaxNameLen = MAX_PATH;
  DWORD64 symbolOffset = 0;
  if (entries_->SymFromAddr(GetCurrentProcess(), address, &symbolOffset, &symbol.si)) {
    place.function = symbol.si.Name;
  }

  IMAGEHLP_LINE64 line{};
  line.SizeOfStruct = sizeof line;
  DWORD lineOffset = 0;
  if (entries_->SymGetLineFromAddr64(GetCurrentProcess(), address, &lineOffset, &line)) {
    place.file = line.FileName;
    place.line = static_cast<int>(line.LineNumber);
  }
  return place;
}

bool DebugLibrary::hasMiniDumps() {
  return true;
}

bool DebugLibrary::writeMiniDump(const std::filesystem::path& path, Fault* fault,
                                 const OnModule& onModule) const {
  if (!entries_) return false;
  const HANDLE file = CreateFileW(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS,
                                  FILE_ATTRIBUTE_NORMAL, nullptr);
  if (file == INVALID_HANDLE_VALUE) return false;

  MINIDUMP_EXCEPTION_INFORMATION exception{GetCurrentThreadId(), fault, FALSE};
  MINIDUMP_CALLBACK_INFORMATION callback{visitDumpPart, const_cast<OnModule*>(&onModule)};
  entries_->MiniDumpWriteDump(GetCurrentProcess(), GetCurrentProcessId(), file, MiniDumpNormal,
                              fault ? &exception : nullptr, nullptr, &callback);
  CloseHandle(file);
  return true;
}

}  // namespace platform
