#pragma once

#include <filesystem>

#include "corvane/String.h"

namespace Corvane {

/// The three folders that engine paths start from; all are the program's folder until they are
/// set. Each text ends in a backslash; `platform::toPath` gives what the system opens.
class QXCORE_API FFileManager {
 public:
  FFileManager();

  const FString& GetExecRootDir() const { return execRoot_; }
  const FString& GetDataRootDir() const { return dataRoot_; }
  const FString& GetUserDataRootDir() const { return userDataRoot_; }

  /// Where meshes and textures of characters lie, below the data root.
  FString GetCharacterDir() const { return L"Baseball\\"; }
  FString GetTextureDir() const { return L"Common\\Character\\"; }

  void SetExecRootDir(const std::filesystem::path& folder);
  void SetDataRootDir(const std::filesystem::path& folder);
  void SetUserDataRootDir(const std::filesystem::path& folder);

 private:
  FString execRoot_;
  FString dataRoot_;
  FString userDataRoot_;
};

}  // namespace Corvane
