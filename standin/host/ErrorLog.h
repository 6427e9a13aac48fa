#pragma once

#include <cstdio>

#include "platform/Text.h"
#include "zek/core/Log.h"

namespace host {

/// Runs the libraries' log and prints it to standard error, for as long as it lives.
class ErrorLog final : zek::LogListener {
 public:
  ErrorLog() {
    zek::Log::addListener(this);
    zek::Log::start();
  }

  ~ErrorLog() {
    zek::Log::stop();
    zek::Log::removeListener(this);
  }

 private:
  const wchar_t* getName() override { return L"ErrorLog"; }
  void setparam(const wchar_t*) override {}
  void error(const wchar_t* text) override { print("error: ", text); }
  void warning(const wchar_t* text) override { print("warning: ", text); }
  void message(const wchar_t* text) override { print("", text); }
  void debug(const wchar_t* text) override { print("debug: ", text); }
  void whistle(const wchar_t* text) override { print("  ", text); }

  static void print(const char* prefix, const wchar_t* text) {
    std::fprintf(stderr, "%s%s\n", prefix, platform::toUtf8(text).c_str());
    std::fflush(stderr);
  }
};

}  // namespace host
