#include "platform/File.h"

namespace platform {

bool createNewFile(const std::filesystem::path& path) {
  std::FILE* file = openFile(path, kWriteOnly | kCreate | kExclusive, kReadable | kWritable);
  return file && std::fclose(file) == 0;
}

}  // namespace platform
