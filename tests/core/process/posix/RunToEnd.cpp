#include "process/RunToEnd.h"

#include <cstdlib>

namespace test {
namespace {

std::string inQuotes(const std::filesystem::path& path) {
  return '"' + path.string() + '"';
}

}  // namespace

bool runToEnd(const std::filesystem::path& program, const std::string& arguments,
              const std::filesystem::path& output, const std::filesystem::path& errors) {
  const std::string command =
      inQuotes(program) + " " + arguments + " >" + inQuotes(output) + " 2>" + inQuotes(errors);
  return std::system(command.c_str()) == 0;
}

}  // namespace test
