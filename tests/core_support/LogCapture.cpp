#include "core_support/LogCapture.h"

#include <algorithm>
#include <chrono>

#include "platform/Format.h"
#include "platform/Text.h"

namespace test {

LogCapture::LogCapture() : name_(platform::format(L"Capture%p", static_cast<void*>(this))) {
  // Lines that are still queued were written before this test.
  zek::Log::stop();
  zek::Log::addListener(this);
  zek::Log::start();
}

LogCapture::~LogCapture() {
  zek::Log::stop();
  zek::Log::removeListener(this);
}

LogCapture::Lines LogCapture::lines() {
  const auto lock = catchUp();
  return lines_;
}

LogCapture::Lines LogCapture::linesOf(const std::string& level) {
  const std::string prefix = level + ": ";
  Lines found;
  for (const std::string& line : lines()) {
    if (line.starts_with(prefix)) found.push_back(line.substr(prefix.size()));
  }
  return found;
}

bool LogCapture::contains(std::string_view text) {
  return std::ranges::any_of(
      lines(), [&](const std::string& line) { return line.find(text) != std::string::npos; });
}

void LogCapture::clear() {
  const auto lock = catchUp();
  lines_.clear();
}

void LogCapture::keep(const std::string& level, const wchar_t* text) {
  const std::lock_guard guard(mutex_);
  lines_.push_back(level + ": " + platform::toUtf8(text));
}

/// Sends itself a numbered mark, which arrives behind every line written so far.
std::unique_lock<std::mutex> LogCapture::catchUp() {
  std::unique_lock lock(mutex_);
  const int mark = ++marksSent_;
  do {
    // The code under test may have stopped the log.
    zek::Log::start();
    zek::Log::setparam((name_ + L"@" + std::to_wstring(mark)).c_str());
  } while (
      !markArrived_.wait_for(lock, std::chrono::seconds(1), [&] { return lastMark_ >= mark; }));
  return lock;
}

void LogCapture::setparam(const wchar_t* text) {
  const std::lock_guard guard(mutex_);
  lastMark_ = std::max(lastMark_, std::stoi(text));
  markArrived_.notify_all();
}

}  // namespace test
