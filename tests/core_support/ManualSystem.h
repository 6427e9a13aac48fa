#pragma once

#include <utility>

#include "zek/core/System.h"

namespace test {

/// A running `S` on the test's own thread, whose passes the test makes: `system->tick()` reads the
/// clock (see `ManualClock`), and `system->onTick(ms)` needs none. It exits with this object.
template <class S = zek::System>
class ManualSystem {
 public:
  template <class... Arguments>
  explicit ManualSystem(Arguments&&... arguments)
      : system_(new Stepped(std::forward<Arguments>(arguments)...)) {
    system_->S::load();
    system_->beginRun();
  }
  ManualSystem(const ManualSystem&) = delete;
  ManualSystem& operator=(const ManualSystem&) = delete;
  ~ManualSystem() { finish(); }

  S* get() const { return system_; }
  S* operator->() const { return get(); }
  operator S*() const { return get(); }

  /// Ends the run early, as a shutdown would.
  void finish() {
    if (!std::exchange(finished_, true)) system_->endRun();
  }

 private:
  struct Stepped : S {
    template <class... Arguments>
    explicit Stepped(Arguments&&... arguments) : S(std::forward<Arguments>(arguments)...) {}

    using zek::System::beginRun;
    using zek::System::endRun;
  };

  zek::Handle<Stepped> system_;
  bool finished_ = false;
};

}  // namespace test
