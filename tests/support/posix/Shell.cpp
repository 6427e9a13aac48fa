#include <cstdlib>
#include <stdexcept>

#include "support/Peer.h"

namespace test {

bool onWindows() {
  return false;
}

void startShellScript(const std::filesystem::path& script) {
  const std::string command = "/bin/sh '" + script.string() + "' 2>/dev/null &";
  if (std::system(command.c_str()) != 0) throw std::runtime_error("cannot start " + command);
}

}  // namespace test
