#include "RunProbe.h"

#include <optional>

#include "platform/Environment.h"
#include "platform/Library.h"
#include "process/RunToEnd.h"
#include "support/Folders.h"
#include "support/Peer.h"

namespace test {
namespace {

std::string readText(const std::filesystem::path& path) {
  std::string text = readFile(path);
  std::erase(text, '\r');
  return text;
}

}  // namespace

std::filesystem::path probePath() {
  return platform::programPath().replace_filename(onWindows() ? "core_probe.exe" : "core_probe");
}

std::map<std::string, std::string> temporaryFilesIn(const std::filesystem::path& folder) {
  return {{onWindows() ? "TMP" : "TMPDIR", absolute(folder).make_preferred().string()}};
}

ProbeResult runProbe(const std::string& arguments,
                     const std::map<std::string, std::string>& environment,
                     const std::filesystem::path& program) {
  std::map<std::string, std::optional<std::string>> before;
  for (const auto& [name, value] : environment) {
    before[name] = platform::getEnvironment(name);
    platform::setEnvironment(name, value);
  }

  const TempFolder folder;
  const bool succeeded = runToEnd(program, arguments, folder / "output", folder / "errors");

  for (const auto& [name, value] : before) platform::setEnvironment(name, value);
  return {succeeded, readText(folder / "output"), readText(folder / "errors")};
}

}  // namespace test
