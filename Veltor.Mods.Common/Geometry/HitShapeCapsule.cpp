#include "Veltor.Mods.Common/Geometry/HitShapeCapsule.h"

#include "Veltor.Game/Support/Text/CheckedMath.h"
#include "Veltor.Game/Support/Errors.h"

#include <algorithm>
#include <string>

namespace Veltor::Common {

const TypeInfo& HitShapeCapsule::StaticType() {
    static const TypeInfo& info = TypeInfo::Describe<HitShapeCapsule>("HitShapeCapsule")
                                      .Interface<HitShape>()
                                      .Field("PointA", &HitShapeCapsule::PointA)
                                      .Field("PointB", &HitShapeCapsule::PointB)
                                      .Field("Radius", &HitShapeCapsule::Radius)
                                      .Field("TopHeight", &HitShapeCapsule::TopHeight)
                                      .Field("BottomHeight", &HitShapeCapsule::BottomHeight)
                                      .Creatable();
    return info;
}

void HitShapeCapsule::Initialize() {
    segment_ = PointB - PointA;
    segmentLengthSquared_ = (segment_.X * segment_.X + segment_.Y * segment_.Y) / 1024;
    if (segmentLengthSquared_ == 0) throw ContentError(std::string(PointsTooCloseMessage));
    if (BottomHeight.Length > TopHeight.Length) throw ContentError(std::string(BottomAboveTopMessage));
    outerRadius_ = Radius.Length + std::max(PointA.Length(), PointB.Length());
}

int32_t HitShapeCapsule::DistanceFromEdge(Int3Offset local) const {
    // Uninitialised, the squared length is 0 and t below would divide by it.
    RequireInitialized(segmentLengthSquared_ != 0);
    Int2Pair p(local.X, local.Y);
    Int2Pair w = p - PointA;
    int32_t t = Divide(segment_.X * w.X + segment_.Y * w.Y, segmentLengthSquared_);
    int32_t edge;
    if (t < 0) {
        edge = w.Length();
    } else if (t > 1024) {
        edge = (p - PointB).Length();
    } else {
        Int2Pair foot = PointA + Int2Pair(segment_.X * t / 1024, segment_.Y * t / 1024);
        edge = (p - foot).Length();
    }
    return std::max(edge - Radius.Length, 0);
}

int32_t HitShapeCapsule::DistanceFromEdge(Int3Position position, Int3Position origin,
                                          const IntRotation& orientation) const {
    Int3Offset d = SlabOffset(position, origin, TopHeight.Length, BottomHeight.Length);
    return DistanceFromEdge(IntoFrame(d, orientation));
}

} // namespace Veltor::Common
