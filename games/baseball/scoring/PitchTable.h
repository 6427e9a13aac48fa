#pragma once

#include <algorithm>
#include <array>
#include <span>

namespace Corvane {

/// What became of each of the `kPitches` pitches of both players' rounds. Pitches count from 1;
/// a pitch or a round outside the table reads as untouched, and takes no writes.
template <class Pitch, int kPitches>
class TPitchTable {
 public:
  Pitch& At(int round, int number) {
    if (HasRound(round) && number >= 1 && number <= kPitches) return rounds_[round][number - 1];
    return outside_ = {};
  }

  /// The round's pitches up to that number.
  std::span<const Pitch> First(int round, int count = kPitches) const {
    if (!HasRound(round)) return {};
    return std::span(rounds_[round]).first(std::clamp(count, 0, kPitches));
  }

  /// The sum of one field over those pitches.
  template <class Field>
  auto Sum(Field Pitch::*field, int round, int count = kPitches) const {
    decltype(+Field()) sum = 0;
    for (const Pitch& pitch : First(round, count)) sum += pitch.*field;
    return sum;
  }

  /// How many pitches in a row, ending with that number, have `value` in one field.
  int Run(bool Pitch::*field, bool value, int round, int number) const {
    int run = 0;
    for (const Pitch& pitch : First(round, number)) run = pitch.*field == value ? run + 1 : 0;
    return run;
  }

 private:
  static bool HasRound(int round) { return round == 0 || round == 1; }

  std::array<std::array<Pitch, kPitches>, 2> rounds_{};
  Pitch outside_{};
};

}  // namespace Corvane
