#pragma once

namespace Corvane {

class ABaseBall;
class FGameBaseBall;

/// Each gives a pitched ball its velocity and spin, and shows its speed.
void LaunchPowerPitch(FGameBaseBall& game, ABaseBall* ball);
void LaunchAccuracyPitch(FGameBaseBall& game, ABaseBall* ball);
void LaunchHitModePitch(FGameBaseBall& game, ABaseBall* ball);

/// Sends a ball off the bat, with its sound and trail; `collision` says that the bat was not swung.
/// Gives false when the ball leaves so far to the side that it is foul at once.
bool LaunchHitBall(FGameBaseBall& game, ABaseBall* ball, bool collision);

}  // namespace Corvane
