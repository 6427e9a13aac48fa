#pragma once

#include "corvane/String.h"

namespace Corvane {

/// The characters that have a baseball uniform; their indexes start at 0.
inline constexpr int kCharacterCount = 6;

inline constexpr auto kAnimationFile =
    L"Baseball\\baseballskeletalmesh*\\BaseballAnim.OMeshAnimation";

/// The path of a batter's mesh, without its extension.
FString GetBatterMesh(int character);

}  // namespace Corvane
