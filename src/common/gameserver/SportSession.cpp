#include "zek/common/gameserver/SportSession.h"

#include <numeric>

#include "framework/Arithmetic.h"

int CSportScore::getSize() const {
  return static_cast<int>(Scores.size());
}

int CSportScore::getTotalScore() {
  return std::accumulate(Scores.begin(), Scores.end(), 0, zek::wire::wrappingAdd);
}
