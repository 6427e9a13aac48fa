#include <cstdlib>
#include <iostream>
#include <thread>

#include "Probe.h"
#include "platform/Text.h"
#include "zek/core/File.h"
#include "zek/core/MemoryStream.h"

namespace probe {

int holdLock(const Arguments&) {
  const std::filesystem::path folder = std::filesystem::temp_directory_path();
  const auto mutex =
      zek::FileMutex::createInstance(zek::WideString(platform::fromPath(folder / "lock")));
  if (!mutex->lock(0) || !platform::createNewFile(folder / "held")) return 1;
  while (exists(folder / "held")) std::this_thread::sleep_for(std::chrono::milliseconds(5));
  std::_Exit(0);
}

/// Prints the sizes of the temporary files while a stream spills, and their number once it is
/// read or gone.
int spill(const Arguments&) {
  constexpr int kSize = 11 << 20;
  std::vector<char> bytes(kSize);
  const auto files = [] {
    return std::filesystem::directory_iterator(std::filesystem::temp_directory_path());
  };
  for (const bool isRead : {true, false, false}) {
    {
      const auto stream = zek::MemoryStream::createInstance();
      stream->write(bytes.data(), kSize);
      for (const auto& entry : files()) std::cout << file_size(entry.path()) << ' ';
      if (isRead) stream->read(bytes.data(), kSize);
    }
    std::cout << std::distance(files(), {}) << ' ';
  }
  return 0;
}

}  // namespace probe
