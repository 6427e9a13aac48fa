#include "support/Folders.h"

#include <fstream>
#include <random>
#include <sstream>

namespace test {

std::filesystem::path sourcePath(std::string_view relative) {
  return std::filesystem::path(SOURCE_FOLDER) / relative;
}

std::string readFile(const std::filesystem::path& path) {
  std::ostringstream bytes;
  bytes << std::ifstream(path, std::ios::binary).rdbuf();
  return bytes.str();
}

void writeFile(const std::filesystem::path& path, std::string_view bytes) {
  create_directories(path.parent_path());
  std::ofstream(path, std::ios::binary) << bytes;
}

TempFolder::TempFolder() {
  std::random_device random;
  do {
    path_ = std::filesystem::path(SCRATCH_FOLDER) / std::to_string(random());
  } while (!create_directories(path_));
}

TempFolder::~TempFolder() {
  std::error_code ignored;
  remove_all(path_, ignored);
}

}  // namespace test
