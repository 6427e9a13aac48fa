// The console log: the lines go to standard error, where a server's operator reads them.
#include <cstdio>

#include "standin/LogPlugin.h"

namespace {

class ConsoleLog final : public standin::LogPlugin {
  const wchar_t* getName() override { return L"ConsoleLog"; }
  void setparam(const wchar_t*) override {}

  void write(const std::string& line) override {
    std::fprintf(stderr, "%s\n", line.c_str());
    std::fflush(stderr);
  }
};

ConsoleLog theLog;

}  // namespace
