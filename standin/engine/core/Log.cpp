#include "corvane/Log.h"

#include "platform/Text.h"

namespace Corvane {
namespace {

// Made at load, so that it outlives the static objects of the libraries that log.
FLog theLog;

}  // namespace

int FLog::SetFile(const FString& path) {
  const FScopeLock hold(fileLock_);
  file_ = std::ofstream();
  if (path.IsEmpty()) return 0;
  const auto file = platform::toPath(path.View());
  std::error_code ignored;
  std::filesystem::create_directories(file.parent_path(), ignored);
  file_.open(file, std::ios::app | std::ios::binary);
  return file_.is_open();
}

void FLog::Log(const FString& category, const FString& text) {
  Logged.Emit(category, text);
  const FScopeLock hold(fileLock_);
  if (!file_.is_open()) return;
  if (!category.IsEmpty()) file_ << category << ": ";
  file_ << text << '\n';
}

void FLog::Flush() {
  const FScopeLock hold(fileLock_);
  file_.flush();
}

FLog* appGetLog() {
  return &theLog;
}

}  // namespace Corvane
