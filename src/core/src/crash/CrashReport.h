#pragma once

#include <filesystem>
#include <fstream>

#include "platform/DebugLibrary.h"

namespace zek {

/// The text report of a crash. Each piece goes to the file at once, since the process may not live
/// to write the next.
class CrashReport {
 public:
  /// `fault` may be null; the report is then about the calling thread.
  CrashReport(const platform::DebugLibrary& library, platform::Fault* fault)
      : library_(library), fault_(fault) {}

  /// Writes the report and the minidump; false when the report could not be written.
  bool write(const std::filesystem::path& reportPath, const std::filesystem::path& dumpPath);

 private:
  void writeProcess();
  void writeFault();
  void writeFrame(int number, const platform::DebugLibrary::Frame& frame);
  void writeModule(const platform::DebugLibrary::Module& module);

  template <class... Arguments>
  void print(const char* format, Arguments... arguments);

  const platform::DebugLibrary& library_;
  platform::Fault* fault_;
  std::ofstream file_;
};

}  // namespace zek
