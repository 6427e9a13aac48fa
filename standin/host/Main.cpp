#include <algorithm>
#include <cstdio>
#include <cstdlib>

#include "Commands.h"
#include "platform/Text.h"
#include "zek/core/Exception.h"

namespace {

constexpr int kUsageStatus = 2;

struct Command {
  const char* name;
  const char* parameters;
  const char* summary;
  int (*run)(host::Arguments& arguments);
};

constexpr Command kCommands[] = {
    {"baseball", "[--mode power|accuracy|hit|novice] [--players 1|2] [--seed N]",
     "Let a scripted player play the baseball module through a simulated receiver.",
     host::baseball},
    {"helper", "",
     "Walk the emulator helper from its entrance to its playing page, with a scripted adb on a "
     "simulated desktop.",
     host::helper},
    {"serve", "[--port N]",
     "Answer hello, echo and heartbeat commands from this machine. Port 0, the default, picks one.",
     host::serve},
    {"ping", "HOST:PORT", "Send those three commands to a server, and check its replies.",
     host::ping},
};

void printUsage() {
  std::puts("zekhost stands in for the programs that use the libraries.\n\nUsage:");
  for (const Command& command : kCommands) {
    std::printf("  zekhost %s %s\n      %s\n", command.name, command.parameters, command.summary);
  }
}

int run(const std::vector<std::string>& words) {
  if (std::ranges::any_of(
          words, [](const std::string& word) { return word == "--help" || word == "-h"; })) {
    printUsage();
    return EXIT_SUCCESS;
  }
  host::Arguments arguments(words);
  const std::string name = arguments.takeWord("the command");
  const Command* command = std::ranges::find(kCommands, name, &Command::name);
  if (command == std::end(kCommands)) throw host::UsageError("unknown command '" + name + "'");
  return command->run(arguments);
}

}  // namespace

int main(int argc, char** argv) {
  try {
    return run({argv + 1, argv + argc});
  } catch (const host::UsageError& error) {
    std::fprintf(stderr, "zekhost: %s\nTry 'zekhost --help'.\n", error.what());
    return kUsageStatus;
  } catch (const std::exception& error) {
    std::fprintf(stderr, "zekhost: %s\n", error.what());
  } catch (const zek::Exception& error) {
    std::fprintf(stderr, "zekhost: %s\n", platform::toUtf8(error.description().view()).c_str());
  }
  return EXIT_FAILURE;
}
