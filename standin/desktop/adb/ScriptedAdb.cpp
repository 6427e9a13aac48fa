// Stands in for adb: it answers each command line as the file "script.txt" beside it says, and
// appends its process id to "ids.txt" there and then the line to "calls.txt".
//
// Each line of the script is the start of a command line, a tab and the answer, in which "\n" is a
// line break. A start matches a command line that is either the same or goes on after a space. The
// n-th call that a start matches takes the n-th answer for it, and the last when there are no more;
// a command line that no start matches gets nothing. Three answers do more: "@hang" waits until
// a file "release" appears beside the program, "@hold TEXT" prints TEXT and leaves a child that
// keeps the output open until then, as adb's server does, and "@flood TEXT" prints TEXT and a line
// break over and over until then, or until nobody reads. A wait also ends when the folder goes,
// since nobody is left to release it.

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <string>
#include <thread>
#include <vector>

#ifdef __linux__
#include <fcntl.h>
#include <unistd.h>
#endif

#include "platform/ChildProcess.h"
#include "platform/Library.h"
#include "platform/Process.h"

namespace {

constexpr auto kLongestWait = std::chrono::minutes(2);

std::filesystem::path besideProgram(const char* name) {
  return platform::programPath().parent_path() / name;
}

/// Whether the program should stop waiting: released, left alone, or waiting too long.
bool waitIsOver(std::chrono::steady_clock::time_point deadline) {
  const std::filesystem::path folder = platform::programPath().parent_path();
  return !std::filesystem::exists(folder) || std::filesystem::exists(besideProgram("release")) ||
         std::chrono::steady_clock::now() >= deadline;
}

void waitForRelease() {
  const auto deadline = std::chrono::steady_clock::now() + kLongestWait;
  while (!waitIsOver(deadline)) std::this_thread::sleep_for(std::chrono::milliseconds(10));
}

void flood(const std::string& text) {
  const auto deadline = std::chrono::steady_clock::now() + kLongestWait;
  // Writes larger than the pipe, which the system goes on filling as the reader takes from it, so
  // that the reader always finds more.
  constexpr std::size_t kChunk = 1 << 17;
  std::string chunk;
  while (chunk.size() < kChunk) chunk += text + "\n";
  std::cout << std::flush;
  std::setvbuf(stdout, nullptr, _IONBF, 0);
#ifdef __linux__
  // Linux lets anyone grow a pipe to 1 MiB. The reader then has that much to take before it could
  // find the pipe empty, which it would otherwise do whenever this writer waits a moment for the
  // processor.
  fcntl(STDOUT_FILENO, F_SETPIPE_SZ, 1 << 20);
#endif
  while (!waitIsOver(deadline)) {
    if (std::fwrite(chunk.data(), 1, chunk.size(), stdout) != chunk.size()) return;
  }
}

std::string unescaped(const std::string& text) {
  std::string result;
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text[i] == '\\' && i + 1 < text.size() && text[i + 1] == 'n') {
      result += '\n';
      ++i;
    } else {
      result += text[i];
    }
  }
  return result;
}

bool matches(const std::string& line, const std::string& start) {
  return line == start || line.starts_with(start + " ");
}

int callsBefore(const std::string& start) {
  std::ifstream calls(besideProgram("calls.txt"));
  int count = 0;
  for (std::string call; std::getline(calls, call);) count += matches(call, start);
  return count;
}

std::string answerFor(const std::string& line) {
  std::ifstream script(besideProgram("script.txt"));
  std::string start;
  std::vector<std::string> answers;
  for (std::string entry; std::getline(script, entry);) {
    const std::size_t tab = entry.find('\t');
    if (tab == std::string::npos || !matches(line, entry.substr(0, tab))) continue;
    if (answers.empty()) start = entry.substr(0, tab);
    if (entry.substr(0, tab) == start) answers.push_back(entry.substr(tab + 1));
  }
  if (answers.empty()) return {};
  return answers[std::min<std::size_t>(callsBefore(start), answers.size() - 1)];
}

}  // namespace

int main(int argc, char** argv) {
  std::string line;
  for (int i = 1; i < argc; ++i) line += (i > 1 ? " " : "") + std::string(argv[i]);
  if (line == "--hold") {
    waitForRelease();
    return 0;
  }
  const std::string answer = answerFor(line);
  // The id goes first: whoever sees a call in "calls.txt" may end this process at once, and then
  // still finds its id.
  std::ofstream(besideProgram("ids.txt"), std::ios::app) << platform::processId() << "\n";
  std::ofstream(besideProgram("calls.txt"), std::ios::app) << line << "\n";

  if (answer == "@hang") {
    waitForRelease();
    return 0;
  }
  const std::string floodAnswer = "@flood ";
  if (answer.starts_with(floodAnswer)) {
    flood(unescaped(answer.substr(floodAnswer.size())));
    return 0;
  }
  const std::string hold = "@hold ";
  const bool holds = answer.starts_with(hold);
  std::cout << unescaped(holds ? answer.substr(hold.size()) : answer) << std::flush;
  if (holds) platform::startSharingOutput(platform::programPath(), {L"--hold"});
  return 0;
}
