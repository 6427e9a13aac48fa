#pragma once

namespace Corvane {

/// A 32-bit counter that is disguised in memory while the running game's `ServerMatchMode` is set,
/// against memory editors. The flag changes only before a counter is next assigned.
class Masked {
 public:
  Masked() : stored_(Mask()) {}
  Masked(const Masked&) = delete;

  operator int() const { return stored_ ^ Mask(); }

  Masked& operator=(int value) {
    stored_ = value ^ Mask();
    return *this;
  }
  Masked& operator++() { return *this = *this + 1; }

 private:
  static int Mask();

  int stored_;
};

}  // namespace Corvane
