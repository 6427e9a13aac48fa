#include <iostream>
#include <map>

#include "Probe.h"

int main(int argc, char** argv) {
  const std::map<std::string, int (*)(const probe::Arguments&)> commands = {
      {"call-stack", probe::callStack},
      {"crash-in-task", probe::crashInTask},
      {"crash-unhandled", probe::crashUnhandled},
      {"drop-module", probe::dropModule},
      {"fault-while-heap-held", probe::faultWhileHeapHeld},
      {"fresh-values", probe::freshValues},
      {"hold-lock", probe::holdLock},
      {"local-time", probe::localTime},
      {"spill", probe::spill},
      {"terminate-server", probe::terminateServer},
      {"use-console", probe::useConsole},
  };
  const auto command = commands.find(argc > 1 ? argv[1] : "");
  if (command == commands.end()) {
    std::cerr << "unknown command\n";
    return 2;
  }
  return command->second({argv + 2, argv + argc});
}
