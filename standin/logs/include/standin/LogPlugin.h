#pragma once

#include <string>

#include "platform/Text.h"
#include "zek/core/Log.h"

namespace standin {

/// A log listener that a plug-in library holds as a static object: it joins the log when the
/// library is loaded, and leaves it when the library is. Each line reaches `write` as UTF-8 with
/// a word for its level in front ("error: ", "warning: ", none for a message). The log calls it
/// on its own thread only.
class LogPlugin : public zek::LogListener {
 public:
  LogPlugin() { zek::Log::addListener(this); }
  LogPlugin(const LogPlugin&) = delete;
  LogPlugin& operator=(const LogPlugin&) = delete;
  virtual ~LogPlugin() { zek::Log::removeListener(this); }

 protected:
  virtual void write(const std::string& line) = 0;

 private:
  void error(const wchar_t* text) override { write("error: " + platform::toUtf8(text)); }
  void warning(const wchar_t* text) override { write("warning: " + platform::toUtf8(text)); }
  void message(const wchar_t* text) override { write(platform::toUtf8(text)); }
  void debug(const wchar_t* text) override { write("debug: " + platform::toUtf8(text)); }
  void whistle(const wchar_t* text) override { write("  " + platform::toUtf8(text)); }
};

}  // namespace standin
