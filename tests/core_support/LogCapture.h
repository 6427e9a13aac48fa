#pragma once

#include <condition_variable>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

#include "zek/core/Log.h"

namespace test {

/// Runs the log and keeps its lines, as UTF-8, for as long as it lives. Reading them first waits
/// for all that has been logged so far.
class LogCapture final : private zek::LogListener {
 public:
  using Lines = std::vector<std::string>;

  LogCapture();
  ~LogCapture();

  /// Every line behind its level, such as "error: No such file" or "whistle: OK".
  Lines lines();

  /// The lines of one level, bare.
  Lines messages() { return linesOf("message"); }
  Lines warnings() { return linesOf("warning"); }
  Lines errors() { return linesOf("error"); }

  /// Whether any line holds this text.
  bool contains(std::string_view text);

  void clear();

 private:
  const wchar_t* getName() override { return name_.c_str(); }
  void setparam(const wchar_t* text) override;
  void error(const wchar_t* text) override { keep("error", text); }
  void warning(const wchar_t* text) override { keep("warning", text); }
  void message(const wchar_t* text) override { keep("message", text); }
  void debug(const wchar_t* text) override { keep("debug", text); }
  void whistle(const wchar_t* text) override { keep("whistle", text); }

  void keep(const std::string& level, const wchar_t* text);
  Lines linesOf(const std::string& level);
  std::unique_lock<std::mutex> catchUp();

  const std::wstring name_;
  std::mutex mutex_;
  std::condition_variable markArrived_;
  int marksSent_ = 0;
  int lastMark_ = 0;
  Lines lines_;
};

}  // namespace test
