#include <atomic>
#include <cstdio>
#include <ctime>
#include <filesystem>

#include "CrashReport.h"
#include "platform/Environment.h"
#include "platform/Fault.h"
#include "platform/File.h"
#include "platform/Library.h"
#include "platform/Text.h"
#include "zek/core/Exception.h"

namespace zek {
namespace {

constexpr long kLeftToDebugger = 0;
constexpr long kHandled = 1;

constinit std::atomic<bool> reportAttempted = false;

/// A new file beside the program, named after the time. It is removed again if it stays empty.
class CrashFile {
 public:
  explicit CrashFile(const char* extension) {
    constexpr int kAttempts = 3;
    constexpr std::size_t kLongestPath = 259;
    for (int attempt = 0; attempt < kAttempts && path_.empty(); ++attempt) {
      const auto path = platform::programPath().replace_filename(stem() + extension);
      if (path.native().size() <= kLongestPath && platform::createNewFile(path)) path_ = path;
    }
  }

  ~CrashFile() {
    std::error_code ignored;
    if (file_size(path_, ignored) == 0) remove(path_, ignored);
  }

  /// Empty when no file could be made.
  const std::filesystem::path& path() const { return path_; }
  std::string name() const { return platform::toUtf8(platform::fromPath(path_)); }

 private:
  static std::string stem() {
    const std::time_t now = std::time(nullptr);
    char text[64];
    return {text,
            std::strftime(text, sizeof text, "crash@%Y-%m-%d %H.%M.%S", std::localtime(&now))};
  }

  std::filesystem::path path_;
};

void printNotice(const std::string& report, const std::string& dump) {
  const std::string address =
      platform::getEnvironment("ZEK_SUPPORT_ADDRESS").value_or("the program's supplier");
  std::fprintf(stderr,
               "This application has halted due to an unexpected error.\n"
               "A crash report and minidump file were saved to disk, you can find them here:\n"
               "%s\n%s\n"
               "Please send the log file to %s to help us analyse\n"
               "and solve this problem.\n\n"
               "NOTE: The crash report and minidump files can contain some sensitive information\n"
               "(filenames, partial file content, usernames and passwords etc.)\n",
               report.c_str(), dump.c_str(), address.c_str());
  std::fflush(stderr);
}

/// False when the files could not be made, which the next fault may try again.
bool attemptReport(platform::Fault* fault) {
  const CrashFile dump(".dmp");
  const CrashFile report(".log");
  if (dump.path().empty() || report.path().empty()) return false;

  const platform::DebugLibrary library;
  if (!library.isLoaded() || !library.missingEntries().empty()) return true;
  // The notice says that the files are there, so it follows only a report that was written.
  if (CrashReport(library, fault).write(report.path(), dump.path())) {
    printNotice(report.name(), library.hasMiniDumps() ? dump.name() : "(no minidump on Linux)");
  }
  return true;
}

}  // namespace

long Exception::DealExceptionInformation(_EXCEPTION_POINTERS* fault) {
  if (reportAttempted) return kHandled;
  if (platform::isDebuggerAttached()) return kLeftToDebugger;
  if (reportAttempted.exchange(true)) return kHandled;
  // A report that fails must not become the next crash.
  platform::runGuarded([&] { reportAttempted = attemptReport(fault); },
                       [](platform::Fault*) { return kHandled; });
  return kHandled;
}

void handled_exception_filter() {
  platform::setUnhandledFaultFilter(&Exception::DealExceptionInformation);
}

}  // namespace zek
