#include <algorithm>
#include <cmath>

#include "corvane/Level.h"

namespace Corvane {
namespace {

/// A moving box, in the space of the actor that it is tested against.
struct FSweep {
  FVector3 Start, Way, Extent;
};

FSweep ToLocal(const FSweep& sweep, const AActor& actor) {
  const FMatrix axes = actor.Rotation.ToMatrix();
  const auto along = [&](const FVector3& v) {
    return FVector3(axes.GetRow(0).Dot(v), axes.GetRow(1).Dot(v), axes.GetRow(2).Dot(v));
  };
  const auto reach = [&](int row) {
    const FVector3 axis = axes.GetRow(row);
    return FVector3(std::abs(axis.X), std::abs(axis.Y), std::abs(axis.Z)).Dot(sweep.Extent);
  };
  return {along(sweep.Start - actor.Location), along(sweep.Way), {reach(0), reach(1), reach(2)}};
}

/// The share of the way at which the sweep first touches the box.
std::optional<float> FirstTouch(const FSweep& sweep, const FBox& box) {
  float enter = 0, leave = 1;
  for (const auto axis : {&FVector3::X, &FVector3::Y, &FVector3::Z}) {
    const float low = box.Min.*axis - sweep.Extent.*axis - sweep.Start.*axis;
    const float high = box.Max.*axis + sweep.Extent.*axis - sweep.Start.*axis;
    const float way = sweep.Way.*axis;
    if (std::isnan(low + way)) return std::nullopt;
    if (way == 0) {
      if (low > 0 || high < 0) return std::nullopt;
      continue;
    }
    enter = std::max(enter, std::min(low / way, high / way));
    leave = std::min(leave, std::max(low / way, high / way));
  }
  return enter <= leave ? std::optional(enter) : std::nullopt;
}

FBox BoundsOf(const FCollisionShape& shape) {
  const auto* rod = std::get_if<FCapsule>(&shape.Form);
  if (!rod) return std::get<FBox>(shape.Form);
  return {{-rod->Radius, -rod->Radius, -rod->Radius},
          {rod->Radius, rod->Radius, rod->Length + rod->Radius}};
}

}  // namespace

int FLevel::SingleLineCheck(FCheckResult& result, const AActor* source, const FVector3& end,
                            const FVector3& start, int traceFlags, const FVector3& extent,
                            const FVector3& offset) const {
  const FSweep sweep{start + offset, end - start, extent};
  result = FCheckResult();
  for (AActor* actor : actors_) {
    const auto& shape = actor->Shape;
    if (actor == source || !shape || (traceFlags & shape->Kind) != shape->Kind) continue;
    const auto time = FirstTouch(ToLocal(sweep, *actor), BoundsOf(*shape));
    // Of two that are touched at once the earlier actor counts, as sand that lies on grass.
    if (!time || (result.Actor && *time >= result.Time)) continue;
    result.Actor = actor;
    result.Location = sweep.Start + sweep.Way * *time;
    result.Material = shape->Material;
    result.Primitive = shape->Primitive;
    result.Time = *time;
  }
  return result.Actor != nullptr;
}

}  // namespace Corvane
