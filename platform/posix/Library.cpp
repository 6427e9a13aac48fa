#include "platform/Library.h"

#include <dlfcn.h>

#include <cerrno>

#include "platform/Text.h"

namespace platform {

std::filesystem::path programPath() {
  std::error_code ignored;
  return std::filesystem::read_symlink("/proc/self/exe", ignored);
}

const void* functionCode(const void* function) {
  return function;
}

Library::Library(std::wstring_view name) {
  std::filesystem::path file = toPath(name);
  if (!file.has_extension() || file.extension() == ".dll") {
    file.replace_filename("lib" + file.stem().string() + ".so");
  }
  std::error_code ignored;
  const std::filesystem::path besideProgram = programPath().parent_path() / file;
  if (exists(besideProgram, ignored)) file = besideProgram;

  handle_ = dlopen(file.c_str(), RTLD_NOW | RTLD_LOCAL);
  if (handle_) return;
  error_ = dlerror();
  // The loader leaves no error code, and callers ask for one as they do on Windows.
  errno = exists(file, ignored) ? ELIBACC : ENOENT;
}

void* Library::findSymbol(const char* name) const {
  void* symbol = handle_ ? dlsym(handle_, name) : nullptr;
  if (!symbol) errno = ENOSYS;
  return symbol;
}

void Library::unload() {
  dlclose(handle_);
}

}  // namespace platform
