#pragma once

#include <variant>

#include "corvane/Math.h"
#include "corvane/Resources.h"

namespace Corvane {

class AActor;

/// A line check hits a shape when its trace flags have all bits of the shape's kind. So 0x86 hits
/// the ground only, 0x93 pawns too, and 0x97 also what can move.
enum ECollisionKind : int { CK_Ground = 0x80, CK_Pawn = 0x01, CK_Movable = 0x14 };

/// A box along the actor's own axes; one without height is a piece of ground.
struct FBox {
  FVector3 Min, Max;
};

/// A rod from the actor's location along its own Z axis. It is thin, so its bounding box is hit.
struct FCapsule {
  float Length = 0, Radius = 0;
};

/// The solid part of an actor, which moves and turns with it.
struct FCollisionShape {
  ECollisionKind Kind = CK_Ground;
  std::variant<FBox, FCapsule> Form;
  OMaterial* Material = nullptr;
  PPrimitive* Primitive = nullptr;
};

/// What a line check hit first; all pointers are null when it hit nothing.
struct FCheckResult {
  explicit FCheckResult(float time = 1) : Time(time) {}

  AActor* Actor = nullptr;
  /// Where the centre of the swept box was.
  FVector3 Location;
  OMaterial* Material = nullptr;
  PPrimitive* Primitive = nullptr;
  /// The share of the way from start to end.
  float Time;
};

}  // namespace Corvane
