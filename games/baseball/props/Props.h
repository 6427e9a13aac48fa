#pragma once

#include "common/Actors.h"
#include "corvane/Actor.h"

namespace Corvane {

/// One of the batter's hands; the right one follows the bat.
class ABaseballHand : public AActor {
 public:
  CORVANE_CLASS(ABaseballHand)

  FMatrix CalcLocalToWorld() override { return RaisedPivotToWorld(*this); }
};

/// A glove for a pawn to wear.
class ABaseballGlove : public AActor {
 public:
  CORVANE_CLASS(ABaseballGlove)

  ABaseballGlove() { ActorFlags |= kMovableActorFlags; }

  FArchive& Serialize(FArchive& archive) override {
    // Level files carry a number here that means nothing.
    std::int32_t unused = 0;
    return AActor::Serialize(archive) << unused;
  }
};

/// The target board of the accuracy mode.
class AScorePlate : public AStaticMesh {
 public:
  CORVANE_CLASS(AScorePlate)

  AScorePlate() { ActorFlags |= kMovableActorFlags; }

  FArchive& Serialize(FArchive& archive) override {
    return AStaticMesh::Serialize(archive) << PlateValue;
  }

  std::int32_t PlateValue = 0;
  std::int32_t PlateState = -1;
};

}  // namespace Corvane
