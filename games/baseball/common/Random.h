#pragma once

#include "platform/Random.h"

namespace Corvane {

/// The module's one generator. A seed replays a game only while every draw keeps its place in the
/// order, also those that are thrown away.
inline platform::Random GRandom;

/// A number from 0 to `count` - 1.
inline int RandomBelow(int count) {
  return GRandom.next() % count;
}

inline void SkipRandom() {
  GRandom.next();
}

}  // namespace Corvane
