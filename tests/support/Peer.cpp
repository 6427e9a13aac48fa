#include "support/Peer.h"

#include <iostream>

#include "support/Wait.h"

namespace test {
namespace {

std::string shellWord(std::string_view word) {
  std::string result = "'";
  for (char c : word) result += c == '\'' ? std::string("'\\''") : std::string(1, c);
  return result + "'";
}

}  // namespace

Peer::Peer(const std::vector<std::string>& command) {
  const auto file = [&](const char* name) { return shellWord((folder_ / name).generic_string()); };
  std::string script;
  for (const std::string& word : command) script += shellWord(word) + " ";
  script += "</dev/null >" + file("output") + " 2>" + file("errors") + " &\n";
  script += "echo $! >" + file("pid") + "\nwait $!\necho $? >" + file("status") + "\n";
  writeFile(folder_ / "start", "exec </dev/null >/dev/null 2>&1\n" + script);
  startShellScript(folder_ / "start");
  waitUntil([&] { return readFile(folder_ / "pid").ends_with('\n'); });
}

Peer::~Peer() {
  signal("KILL");
  waitUntil([&] { return hasEnded(); });
}

Peer Peer::python(std::string_view script, const std::vector<std::string>& arguments) {
  // Debian's own interpreter is the one that sees Debian's Python packages.
  std::vector<std::string> command = {"/usr/bin/python3", "-uB",
                                      (sourcePath("tests/peers") / script).generic_string()};
  command.insert(command.end(), arguments.begin(), arguments.end());
  return Peer(command);
}

std::string Peer::readLine() {
  waitUntil([&] { return hasEnded() || output().find('\n', linesEnd_) != std::string::npos; });
  const std::string text = output();
  const std::size_t start = linesEnd_;
  const std::size_t end = text.find('\n', start);
  if (end == std::string::npos) {
    std::cerr << errors();
    return {};
  }
  linesEnd_ = end + 1;
  return text.substr(start, end - start);
}

bool Peer::hasEnded() const {
  return readFile(folder_ / "status").ends_with('\n');
}

int Peer::wait() {
  const bool ended = waitUntil([&] { return hasEnded(); }, std::chrono::minutes(3));
  const int status = ended ? std::stoi(readFile(folder_ / "status")) : -1;
  if (status != 0) std::cerr << errors();
  return status;
}

void Peer::signal(std::string_view name) {
  if (hasEnded()) return;
  const std::filesystem::path script = folder_ / ("signal-" + std::string(name));
  writeFile(script, "kill -" + std::string(name) + " 2>/dev/null " + readFile(folder_ / "pid"));
  startShellScript(script);
}

}  // namespace test
