#pragma once

#include "zek/core/System.h"

// Windows headers define a macro of this name.
#undef Yield

namespace zek {

/// A task that sleeps on each tick: the usual way for a loop to give up the processor.
class ZEKCORE_API Yield : public System::Task {
 public:
  /// Pauses 1 ms.
  static Handle<Yield> createInstance();
  static Handle<Yield> createInstance(unsigned int ms);

  void onTick(unsigned int elapsedMs) override;

 protected:
  explicit Yield(unsigned int ms) : pause_(ms) {}

 private:
  unsigned int pause_;
};

}  // namespace zek
