#pragma once

#include <filesystem>
#include <string>
#include <string_view>

namespace test {

/// A file or folder of the source tree, such as "standin/data".
std::filesystem::path sourcePath(std::string_view relative);

std::string readFile(const std::filesystem::path& path);

/// Writes the file, making its folders first.
void writeFile(const std::filesystem::path& path, std::string_view bytes);

/// A new, empty folder that goes with this object. Its path also suits a Linux program that a
/// test under Wine starts.
class TempFolder {
 public:
  TempFolder();
  TempFolder(const TempFolder&) = delete;
  TempFolder& operator=(const TempFolder&) = delete;
  ~TempFolder();

  const std::filesystem::path& path() const { return path_; }
  std::filesystem::path operator/(const std::filesystem::path& name) const { return path_ / name; }

 private:
  std::filesystem::path path_;
};

}  // namespace test
