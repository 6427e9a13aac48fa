#include "corvane/FileManager.h"

#include <fstream>

#include "corvane/Log.h"
#include "platform/Library.h"
#include "platform/Text.h"

namespace Corvane {
namespace {

FString RootText(const std::filesystem::path& folder) {
  std::wstring text = platform::fromPath(folder.empty() ? "." : folder);
  if (text.ends_with(L'/') || text.ends_with(L'\\')) text.pop_back();
  return text + L'\\';
}

}  // namespace

FFileManager::FFileManager()
    : execRoot_(RootText(platform::programPath().parent_path())),
      dataRoot_(execRoot_),
      userDataRoot_(execRoot_) {}

void FFileManager::SetExecRootDir(const std::filesystem::path& folder) {
  execRoot_ = RootText(folder);
}

void FFileManager::SetDataRootDir(const std::filesystem::path& folder) {
  dataRoot_ = RootText(folder);
}

void FFileManager::SetUserDataRootDir(const std::filesystem::path& folder) {
  userDataRoot_ = RootText(folder);
}

bool FFileManager::SaveFile(const FString& path, std::string_view bytes) {
  const auto file = platform::toPath(path.View());
  auto draft = file;
  draft += ".new";
  std::error_code error;
  std::filesystem::create_directories(file.parent_path(), error);
  std::ofstream stream(draft, std::ios::binary);
  stream << bytes;
  stream.close();
  if (stream) std::filesystem::rename(draft, file, error);
  if (stream && !error) return true;
  std::filesystem::remove(draft, error);
  appLogError(L"Cannot write %s", path);
  return false;
}

}  // namespace Corvane
