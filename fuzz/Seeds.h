#pragma once

#include <cstdlib>
#include <cstring>
#include <filesystem>

namespace fuzz {

/// For a fuzzer whose seeds are written by the tests' own writers: when the arguments are
/// `--write-seeds FOLDER`, writes them there and ends the program. Other arguments are libFuzzer's.
inline void writeSeedsIfAsked(int argc, char** argv, void (*write)(const std::filesystem::path&)) {
  if (argc != 3 || std::strcmp(argv[1], "--write-seeds") != 0) return;
  std::filesystem::create_directories(argv[2]);
  write(argv[2]);
  std::exit(0);
}

}  // namespace fuzz
