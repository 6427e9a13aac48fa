#pragma once

#include <array>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/Fault.h"

namespace platform {

/// Stack walks, symbols and minidumps of this process, for one thread at a time. Windows has them
/// from "dbghelp.dll". Linux knows only exported functions: no lines, variables or minidumps.
class DebugLibrary {
 public:
  /// A text is empty when it is unknown.
  struct Place {
    std::string function;
    std::string file;
    int line = 0;
  };

  struct Variable {
    std::string name;
    std::string value;
  };

  struct Frame {
    std::uintptr_t address = 0;
    std::vector<Variable> parameters;
    std::vector<Variable> locals;
  };

  struct Module {
    std::uintptr_t base = 0;
    std::wstring path;
    std::array<int, 4> version{};
    std::uint32_t size = 0;
  };

  /// Turns a type's name into the text that a variable's value shows.
  using Narrow = std::function<std::string(const wchar_t*)>;

  /// Learns the symbols of the modules that are loaded now.
  DebugLibrary();
  ~DebugLibrary();

  /// Without the library, or with one that lacks an entry point, every call finds nothing.
  bool isLoaded() const { return loaded_; }
  const std::vector<std::string>& missingEntries() const { return missingEntries_; }

  /// The frames of a fault of this thread, or without one those of the caller, innermost first.
  /// They have variables only when `narrow` is given.
  std::vector<Frame> walkStack(const Fault* fault, const Narrow& narrow = nullptr) const;

  Place describe(std::uintptr_t address) const;

  static bool hasMiniDumps();

  /// Names each loaded module as it writes the dump, and also where there are no dumps. Tells only
  /// whether the file was created.
  bool writeMiniDump(const std::filesystem::path& path, Fault* fault,
                     const std::function<void(const Module&)>& onModule) const;

 private:
  /// Bounds the walk of a stack that has overflowed or runs in a circle.
  static constexpr int kMostFrames = 1024;

  class Entries;

  bool loaded_ = false;
  std::vector<std::string> missingEntries_;
  std::unique_ptr<Entries> entries_;
};

}  // namespace platform
