#pragma once

#include <filesystem>
#include <string>
#include <string_view>

namespace platform {

/// The running program's file.
std::filesystem::path programPath();

/// The code that a call of `function` runs. On Windows a module reaches a function of another DLL
/// through a jump of its own, which this follows, so that a function has one address everywhere.
const void* functionCode(const void* function);

/// A shared library loaded by name, and unloaded with this object.
class Library {
 public:
  Library() = default;

  /// Loads "x.dll" (on Linux "libx.so"), from the program's folder first. The extension may be
  /// left out, and a folder may be given. The library's names stay private to it.
  explicit Library(std::wstring_view name);

  Library(Library&& other) noexcept;
  Library& operator=(Library&& other) noexcept;
  ~Library();

  explicit operator bool() const { return handle_ != nullptr; }

  /// Why the library did not load.
  const std::string& error() const { return error_; }

  /// The exported plain function `name`, or null.
  template <class Function>
  Function* find(const char* name) const {
    return reinterpret_cast<Function*>(findSymbol(name));
  }

  /// Keeps the library loaded for the rest of the process.
  void keepLoaded() { kept_ = true; }

 private:
  void* findSymbol(const char* name) const;
  void unload();

  void* handle_ = nullptr;
  bool kept_ = false;
  std::string error_;
};

}  // namespace platform
