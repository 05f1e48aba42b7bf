/*
 * Measures distance to an upright cylinder: the slab offset's 3-D length minus the radius, never
 * below 0. Initialize must have accepted the heights first.
 */
#include "Veltor.Mods.Common/Geometry/HitShapeCircle.h"

#include "Veltor.Game/Support/Errors.h"

#include <algorithm>
#include <string>

namespace Veltor::Common {

const TypeInfo& HitShapeCircle::StaticType() {
    static const TypeInfo& info = TypeInfo::Describe<HitShapeCircle>("HitShapeCircle")
                                      .Interface<HitShape>()
                                      .Field("Radius", &HitShapeCircle::Radius)
                                      .Field("TopHeight", &HitShapeCircle::TopHeight)
                                      .Field("BottomHeight", &HitShapeCircle::BottomHeight)
                                      .Creatable();
    return info;
}

void HitShapeCircle::Initialize() {
    if (BottomHeight.Length > TopHeight.Length) throw ContentError(std::string(BottomAboveTopMessage));
    initialized_ = true;
}

int32_t HitShapeCircle::DistanceFromEdge(Int3Offset local) const {
    RequireInitialized(initialized_);
    // An offset of (300, 400, 0) has length 500, so a radius of 426 leaves 74; any point inside
    // gives 0.
    return std::max(local.Length() - Radius.Length, 0);
}

// The orientation is ignored, so neither turning nor tilting the entity changes the result.
int32_t HitShapeCircle::DistanceFromEdge(Int3Position position, Int3Position origin, const IntRotation&) const {
    return DistanceFromEdge(SlabOffset(position, origin, TopHeight.Length, BottomHeight.Length));
}

} // namespace Veltor::Common
