#pragma once

#include <filesystem>
#include <map>
#include <string>

namespace test {

struct ProbeResult {
  bool succeeded;
  std::string output;
  std::string errors;
};

/// The program of tests/core_programs/probe.
std::filesystem::path probePath();

/// The variables that make `folder` a program's temporary folder.
std::map<std::string, std::string> temporaryFilesIn(const std::filesystem::path& folder);

/// Runs it, or a copy of it, to its end, with these variables added to its environment.
ProbeResult runProbe(const std::string& arguments,
                     const std::map<std::string, std::string>& environment = {},
                     const std::filesystem::path& program = probePath());

}  // namespace test
