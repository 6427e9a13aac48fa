#pragma once

#include "corvane/Math.h"

/// The fixed places of the ballpark. A unit is a centimetre, +y runs from the mound to home plate,
/// and +z is up.
namespace Corvane::Field {

inline constexpr float kUnitsPerMetre = 100;
inline constexpr float kGroundZ = -316.75f;

/// The line behind the batter at which a pitch ends.
inline constexpr float kPlateLineY = 4120.7f;

/// Where distances and the foul lines start.
inline constexpr FVector3 kHome{-446.16f, 3693.5f, -281};
inline constexpr FVector3 kHomePlate{kHome.X, kHome.Y, kGroundZ};
inline constexpr FVector3 kLeftFoulPole{-8558, -4395, -281};
inline constexpr FVector3 kRightFoulPole{7669, -4352, -281};
inline constexpr FVector3 kAccuracyCentre{-446, 3765, -290};

inline constexpr FVector3 kBatterPlace{-535.96f, 3695.48f, kGroundZ};
inline constexpr FVector3 kPitcherPlace{-435.3f, 1768.29f, -291.75f};
inline constexpr FRotator kPitcherFacing{0, 32768, 0};
inline constexpr FVector3 kReleasePoint{-462.83f, 1799.33f, -192};

/// The view from behind the batter. The camera that follows a hit relies on this pitch being just
/// short of a turn, and not negative.
inline constexpr FVector3 kBatterViewLocation{-468.029083f, 4022.583984f, -207.647156f};
inline constexpr FRotator kBatterViewRotation{64754, 49219, 0};

/// Where actors wait out of sight.
inline constexpr FVector3 kParking{100000, 100000, 100000};

}  // namespace Corvane::Field
