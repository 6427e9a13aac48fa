#pragma once

#include <filesystem>
#include <string>

namespace test {

/// Runs `program` to its end with `arguments`, the rest of a command line with any quotes that it
/// needs, its output and errors going to these files. True when it ended with status 0.
bool runToEnd(const std::filesystem::path& program, const std::string& arguments,
              const std::filesystem::path& output, const std::filesystem::path& errors);

}  // namespace test
