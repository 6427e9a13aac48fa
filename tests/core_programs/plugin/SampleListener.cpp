#include <string>
#include <vector>

#include "platform/Export.h"
#include "zek/core/Log.h"

namespace {

/// Joins the log when the plug-in is loaded, and keeps the messages.
class SampleListener final : public zek::LogListener {
 public:
  SampleListener() { zek::Log::addListener(this); }
  ~SampleListener() { zek::Log::removeListener(this); }

  const wchar_t* getName() override { return L"SampleLog"; }
  void message(const wchar_t* text) override { messages.push_back(text); }
  void setparam(const wchar_t*) override {}
  void error(const wchar_t*) override {}
  void warning(const wchar_t*) override {}
  void debug(const wchar_t*) override {}
  void whistle(const wchar_t*) override {}

  std::vector<std::wstring> messages;
};

SampleListener listener;

}  // namespace

extern "C" PLATFORM_EXPORT const std::vector<std::wstring>* sampleMessages() {
  return &listener.messages;
}
