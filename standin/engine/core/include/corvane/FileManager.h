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

  /// Makes missing folders, and replaces the file only with a whole new one. False, with a log
  /// line, on failure. Any thread may call it.
  static bool SaveFile(const FString& path, std::string_view bytes);

 private:
  FString execRoot_;
  FString dataRoot_;
  FString userDataRoot_;
};

}  // namespace Corvane
