#include <cstdlib>
#include <iostream>
#include <stdexcept>

#include "Probe.h"
#include "platform/Export.h"
#include "zek/core/CallStack.h"
#include "zek/core/Exception.h"
#include "zek/core/System.h"

/// The functions that should appear by name are exported, which is all that Linux can see.
namespace probe {

[[gnu::no_sanitize("null")]] PLATFORM_EXPORT void writeThrough(int* pointer, int number) {
  *pointer = number;
}

PLATFORM_EXPORT int recurse(int depth) {
  volatile char ballast[1024] = {};
  return depth < 0 ? 0 : recurse(depth + 1) + ballast[depth % 1024];
}

PLATFORM_EXPORT void failBy(const std::string& way) {
  if (way == "null") writeThrough(nullptr, -5);
  if (way == "optimised") failOptimised(nullptr);
  if (way == "overflow") recurse(0);
  if (way == "abort") std::abort();
  throw std::runtime_error("thrown on purpose");
}

PLATFORM_EXPORT void printCallStack(bool fast) {
  zek::CallStack* stack =
      fast ? zek::CallStack::getCallStack_fast() : zek::CallStack::getCallStack();
  stack->addRef();
  stack->destroy();
  zek::DumpCallStack_Console console;
  stack->dump(console);
  stack->destroy();
}

namespace {

/// Says when the system lets go of it.
struct ShortTask : zek::System::Task {
  ~ShortTask() override { std::cout << ", let go"; }
};

struct FailingTask : zek::System::Task {
  void onTick(unsigned int) override {
    if (++ticks <= 2) failBy(way);
    std::cout << "went on";
    // A pass after the faults still lets go of the records that it ends.
    const zek::Handle<ShortTask> task = new ShortTask;
    task->start(getSystem());
    task->stop();
    getSystem()->shutdown();
  }

  std::string way;
  int ticks = 0;
};

struct WatchingSystem : zek::System {
  bool init() override { return System::init() && task->start(this); }
  void onException(unsigned long code) override { std::cout << std::hex << code << std::endl; }

  const zek::Handle<FailingTask> task = new FailingTask;
};

}  // namespace

int crashInTask(const Arguments& arguments) {
  const zek::Handle<WatchingSystem> system = new WatchingSystem;
  system->task->way = arguments.at(0);
  system->load();
  system->start();
  return 0;
}

int crashUnhandled(const Arguments& arguments) {
  zek::handled_exception_filter();
  failBy(arguments.at(0));
  return 0;
}

PLATFORM_EXPORT int callStack(const Arguments& arguments) {
  printCallStack(arguments.at(0) == "fast");
  return 0;
}

}  // namespace probe
