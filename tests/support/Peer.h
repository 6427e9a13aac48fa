#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "support/Folders.h"

namespace test {

/// An outside Linux program that a test talks to, ended with this object. It is watched through
/// files, which is the only way that also works from under Wine.
class Peer {
 public:
  /// Starts a program with its arguments.
  explicit Peer(const std::vector<std::string>& command);
  ~Peer();

  /// Starts a script of tests/peers/.
  static Peer python(std::string_view script, const std::vector<std::string>& arguments = {});

  /// Waits for the next line of its standard output; empty when it ends without one.
  std::string readLine();

  bool hasEnded() const;

  /// Waits for its end and gives its exit status. After a failure its errors are printed.
  int wait();

  /// All of its standard output so far.
  std::string output() const { return readFile(folder_ / "output"); }

  /// All of its standard error so far.
  std::string errors() const { return readFile(folder_ / "errors"); }

  /// Sends it a signal, such as "TERM".
  void signal(std::string_view name);

 private:
  TempFolder folder_;
  std::size_t linesEnd_ = 0;
};

/// Whether this is the Windows build, for the few tests that only one system can run.
bool onWindows();

/// Starts a shell script on the Linux side, and does not wait for it.
void startShellScript(const std::filesystem::path& script);

}  // namespace test
