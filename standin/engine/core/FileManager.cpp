#include "corvane/FileManager.h"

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

}  // namespace Corvane
