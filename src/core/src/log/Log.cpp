#include "zek/core/Log.h"

#include <atomic>
#include <cstdarg>
#include <exception>
#include <mutex>
#include <utility>

#include "LogWriter.h"
#include "platform/Format.h"
#include "zek/core/Thread.h"

namespace zek {
namespace {

struct State {
  LogListeners listeners;
  std::mutex mutex;
  Handle<LogWriter> writer;
  Handle<Thread> thread;
  /// Spares the formatting of lines that would be dropped.
  std::atomic<bool> running = false;
};

/// Never destroyed: other threads and static destructors may log until the very end.
State& state() {
  static State& instance = *new State;
  return instance;
}

template <class MakeText>
void queue(LogLevel level, MakeText makeText) {
  if (!state().running) return;
  try {
    LogLine line{level, makeText()};
    const std::lock_guard guard(state().mutex);
    if (state().writer) state().writer->push(std::move(line));
  } catch (const std::exception&) {
    // Memory is short, and the line is dropped.
  }
}

void queueFormatted(LogLevel level, const wchar_t* format, std::va_list arguments) {
  if (format) queue(level, [&] { return platform::vformat(format, arguments); });
}

}  // namespace

bool Log::start() {
  State& log = state();
  const std::lock_guard guard(log.mutex);
  if (log.thread) return true;
  log.writer = new LogWriter(log.listeners);
  log.thread = Thread::createInstance();
  log.running = true;
  log.thread->start(log.writer);
  return true;
}

void Log::stop() {
  State& log = state();
  std::unique_lock lock(log.mutex);
  log.running = false;
  log.writer = nullptr;
  const Handle<Thread> thread = std::exchange(log.thread, nullptr);
  // A listener that logs would otherwise wait for this lock, while we wait for the listener.
  lock.unlock();
  if (thread) thread->shutdown();
}

void Log::addListener(LogListener* listener) {
  state().listeners.add(listener);
}

void Log::removeListener(LogListener* listener) {
  state().listeners.remove(listener);
}

LogListener* Log::getLogListener(const wchar_t* name) {
  return name ? state().listeners.find(name) : nullptr;
}

void Log::message(const wchar_t* format, ...) {
  std::va_list arguments;
  va_start(arguments, format);
  queueFormatted(LogLevel::kMessage, format, arguments);
  va_end(arguments);
}

void Log::warning(const wchar_t* format, ...) {
  std::va_list arguments;
  va_start(arguments, format);
  queueFormatted(LogLevel::kWarning, format, arguments);
  va_end(arguments);
}

void Log::error(const wchar_t* format, ...) {
  std::va_list arguments;
  va_start(arguments, format);
  queueFormatted(LogLevel::kError, format, arguments);
  va_end(arguments);
}

void Log::debug(const wchar_t* format, ...) {
  std::va_list arguments;
  va_start(arguments, format);
  queueFormatted(LogLevel::kDebug, format, arguments);
  va_end(arguments);
}

void Log::whistle(bool ok) {
  queue(LogLevel::kWhistle, [&] { return ok ? L"OK" : L"FAIL"; });
}

void Log::setparam(const wchar_t* text) {
  if (text) queue(LogLevel::kSetParam, [&] { return text; });
}

}  // namespace zek
