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
     "Answer hello, echo and heartbeat commands on a port of every interface. Only this machine "
     "(127.0.0.0/8) is admitted: a peer from another address is closed as it connects. Port 0, "
     "the default, picks one.",
     host::serve},
    {"ping", "HOST:PORT", "Send those three commands to a server, and check its replies.",
     host::ping},
};

/// What a command line without a command, or with options alone, does.
constexpr const char* kDefaultCommand = "baseball";

void printUsage(const std::string& program) {
  std::printf("%s stands in for the programs that use the libraries.\n\nUsage:\n", program.c_str());
  for (const Command& command : kCommands) {
    const bool hasParameters = *command.parameters != '\0';
    std::printf("  %s %s%s%s\n      %s\n", program.c_str(), command.name, hasParameters ? " " : "",
                command.parameters, command.summary);
  }
  std::printf("\nWithout a command, or with options alone, it plays %s.\n", kDefaultCommand);
}

int run(const std::string& program, std::vector<std::string> words) {
  if (std::ranges::any_of(
          words, [](const std::string& word) { return word == "--help" || word == "-h"; })) {
    printUsage(program);
    return EXIT_SUCCESS;
  }
  if (words.empty() || words.front().starts_with("-")) words.insert(words.begin(), kDefaultCommand);
  host::Arguments arguments(std::move(words));
  const std::string name = arguments.takeWord("the command");
  const Command* command = std::ranges::find(kCommands, name, &Command::name);
  if (command == std::end(kCommands)) throw host::UsageError("unknown command '" + name + "'");
  return command->run(arguments);
}

}  // namespace

int main(int argc, char** argv) {
  // The name that the user typed, which a script that starts this program may set.
  const std::string program = argc > 0 && *argv[0] ? argv[0] : "zekhost";
  try {
    return run(program, {argv + 1, argv + argc});
  } catch (const host::UsageError& error) {
    std::fprintf(stderr, "%s: %s\nTry '%s --help'.\n", program.c_str(), error.what(),
                 program.c_str());
    return kUsageStatus;
  } catch (const std::exception& error) {
    std::fprintf(stderr, "%s: %s\n", program.c_str(), error.what());
  } catch (const zek::Exception& error) {
    std::fprintf(stderr, "%s: %s\n", program.c_str(),
                 platform::toUtf8(error.description().view()).c_str());
  }
  return EXIT_FAILURE;
}
