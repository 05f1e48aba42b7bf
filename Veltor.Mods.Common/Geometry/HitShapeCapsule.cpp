#include "Veltor.Mods.Common/Geometry/HitShapeCapsule.h"

#include "Veltor.Game/Primitives/IntegerMath.h"
#include "Veltor.Game/Support/Errors.h"

#include <algorithm>
#include <cstdint>
#include <limits>
#include <string>

namespace Veltor::Common {

namespace {

__extension__ using Wide = __int128;

// The floor square root of x * x + y * y for offsets within twice the
// 32-bit range.
int64_t WideLength(int64_t x, int64_t y) {
    const Wide square = static_cast<Wide>(x) * x + static_cast<Wide>(y) * y;
    const uint64_t capped = square > std::numeric_limits<uint64_t>::max() ? std::numeric_limits<uint64_t>::max()
                                                                          : static_cast<uint64_t>(square);
    return static_cast<int64_t>(IntegerSqrt(capped, SqrtRounding::Floor));
}

} // namespace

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
    // Widened: a point about 46 cells or more from an end point would wrap
    // a 32-bit square, and the distance with it (negative: a raised error
    // in the middle of a world tick; positive: a far point found near).
    // Within that reach every result is the 32-bit one.
    const int64_t wx = static_cast<int64_t>(local.X) - PointA.X;
    const int64_t wy = static_cast<int64_t>(local.Y) - PointA.Y;
    // The divisor is not 0 (checked above); the quotient truncates toward
    // zero as the 32-bit one does.
    const Wide t = (static_cast<Wide>(segment_.X) * wx + static_cast<Wide>(segment_.Y) * wy) / segmentLengthSquared_;
    int64_t ex = wx;
    int64_t ey = wy;
    if (t > 1024) {
        ex = static_cast<int64_t>(local.X) - PointB.X;
        ey = static_cast<int64_t>(local.Y) - PointB.Y;
    } else if (t >= 0) {
        ex -= static_cast<int64_t>(segment_.X) * static_cast<int64_t>(t) / 1024;
        ey -= static_cast<int64_t>(segment_.Y) * static_cast<int64_t>(t) / 1024;
    }
    return static_cast<int32_t>(
        std::clamp<int64_t>(WideLength(ex, ey) - Radius.Length, 0, std::numeric_limits<int32_t>::max()));
}

int32_t HitShapeCapsule::DistanceFromEdge(Int3Position position, Int3Position origin,
                                          const IntRotation& orientation) const {
    Int3Offset d = SlabOffset(position, origin, TopHeight.Length, BottomHeight.Length);
    return DistanceFromEdge(IntoFrame(d, orientation));
}

} // namespace Veltor::Common
