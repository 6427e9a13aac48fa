#include <array>
#include <atomic>
#include <thread>

#include "support/Allocations.h"
#include "support/Ratio.h"
#include "zek/core/Log.h"
#include "zek/core/StringHelper.h"
#include "zek/core/Tick.h"

namespace {

struct Counter {
  void onTick(unsigned int) { ++ticks; }
  int ticks = 0;
};

void tickTenHandlers() {
  static std::array<Counter, 10> counters;
  static const zek::Handle<zek::Tick> tick = [] {
    zek::Handle<zek::Tick> made = zek::Tick::createInstance();
    for (Counter& counter : counters) made->addTickHandler({&counter, &Counter::onTick});
    return made;
  }();
  tick->onTick(1);
}

/// Counts the lines that reach it.
struct Listener final : zek::LogListener {
  const wchar_t* getName() override { return L"Counter"; }
  void setparam(const wchar_t*) override {}
  void error(const wchar_t*) override {}
  void warning(const wchar_t*) override {}
  void message(const wchar_t*) override { ++lines; }
  void debug(const wchar_t*) override {}
  void whistle(const wchar_t*) override {}
  std::atomic<int> lines = 0;
};

/// Logs a line, and waits until the last of three listeners has it.
void logOneLine() {
  static std::array<Listener, 3> listeners;
  static const bool started = [] {
    for (Listener& listener : listeners) zek::Log::addListener(&listener);
    return zek::Log::start();
  }();
  static_cast<void>(started);
  const int before = listeners.back().lines;
  zek::Log::message(L"a line");
  while (listeners.back().lines == before) std::this_thread::yield();
}

void convertToCodePage() {
  zek::StringHelper::wideToAnsi(L"\u4e2d\u6587 text");
}

const bench::Ratio tick("Tick: allocations / tick of 10 handlers", bench::atMost(0),
                        [] { return bench::allocationsPerCall(tickTenHandlers); });

const bench::Ratio logLine("Log: allocations on every thread / line delivered to 3 listeners",
                           bench::atMost(2),
                           [] { return bench::allocationsPerCallOnAnyThread(logOneLine); });

const bench::Ratio codePage("Code page: allocations / conversion of a short text", bench::atMost(1),
                            [] { return bench::allocationsPerCall(convertToCodePage); });

}  // namespace
