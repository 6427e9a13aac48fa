#pragma once

#include "corvane/GameAccount.h"

namespace Corvane {

/// The values that the game needs of the account's award records; empty when it has none.
FAwardConfig ReadAwardConfig(const GameAccount& account, int gameId);

}  // namespace Corvane
