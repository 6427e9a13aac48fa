#pragma once

namespace Corvane {

/// A counter that is disguised in memory while `masking` is set, against memory editors. The flag
/// must outlive it, and change only before the counter is next assigned.
class Masked {
 public:
  explicit Masked(const bool& masking) : masking_(masking), stored_(Mask()) {}
  Masked(const Masked&) = delete;

  operator int() const { return stored_ ^ Mask(); }

  Masked& operator=(int value) {
    stored_ = value ^ Mask();
    return *this;
  }
  Masked& operator++() { return *this = *this + 1; }

 private:
  int Mask() const { return masking_ ? 0x2B6D49C5 : 0; }

  const bool& masking_;
  int stored_;
};

}  // namespace Corvane
