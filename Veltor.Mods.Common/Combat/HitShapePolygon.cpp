/*
 * Measures how far a point lies from a slab with a polygon outline. Initialize checks the settings
 * and derives the radius, the faces and the squared edge lengths; it has to run before any
 * distance is asked, and again when Points change. The overload taking a position moves it into
 * the shape's own frame and passes it to the local one.
 */
#include "Veltor.Mods.Common/Combat/HitShapePolygon.h"

#include "Veltor.Game/Primitives/IntGeometry.h"
#include "Veltor.Game/Primitives/IntegerMath.h"
#include "Veltor.Game/Support/CheckedMath.h"
#include "Veltor.Game/Support/Errors.h"

#include <algorithm>
#include <string>

namespace Veltor::Common {

const TypeInfo& HitShapePolygon::StaticType() {
    static const TypeInfo& info = TypeInfo::Describe<HitShapePolygon>("HitShapePolygon")
                                      .Interface<HitShape>()
                                      .Field("Points", &HitShapePolygon::Points)
                                      .Field("TopHeight", &HitShapePolygon::TopHeight)
                                      .Field("BottomHeight", &HitShapePolygon::BottomHeight)
                                      .Field("LocalYaw", &HitShapePolygon::LocalYaw)
                                      .Creatable();
    return info;
}

void HitShapePolygon::Initialize() {
    if (BottomHeight.Length > TopHeight.Length) throw ContentError(std::string(BottomAboveTopMessage));
    if (Points.empty()) throw IndexOutOfRangeError("A polygon hit shape needs at least one point.");
    // Starting from empty results lets Initialize run again without piling up old faces.
    outerRadius_ = 0;
    topFace_.clear();
    bottomFace_.clear();
    edgeLengthsSquared_.assign(Points.size(), 0);
    for (std::size_t i = 0; i < Points.size(); ++i) {
        const Int2Pair p = Points[i];
        outerRadius_ = std::max(outerRadius_, p.Length());
        topFace_.emplace_back(p.X, p.Y, TopHeight.Length);
        bottomFace_.emplace_back(p.X, p.Y, BottomHeight.Length);
        // Entry i belongs to the edge that ends at point i, and entry 0 closes the outline: with 4
        // points it runs from point 3 to point 0. DistanceFromEdge relies on this pairing.
        edgeLengthsSquared_[i] = (p - Points[i == 0 ? Points.size() - 1 : i - 1]).LengthSquared();
    }
    initialized_ = true;
}

int32_t HitShapePolygon::DistanceSquaredToSegment(Int2Pair p, Int2Pair a, Int2Pair b, int32_t lengthSquared) {
    Int2Pair e = p - a;
    int32_t d1 = e.LengthSquared();
    int32_t d2 = (p - b).LengthSquared();
    // By Pythagoras, a is nearest when the angle there is not acute. For a (0,0), b (10,0) and p
    // (-3,4), 185 >= 25 + 100 returns 25. An edge of length 0 also ends here, before the division.
    if (d2 >= d1 + lengthSquared) return d1;
    if (d1 >= d2 + lengthSquared) return d2;
    Int2Pair s = b - a;
    int32_t k = e.X * s.X + e.Y * s.Y;
    // Projects p onto the edge, in 64 bits because the product can exceed int32. With the same
    // edge and p (4,3), k is 40, the foot is (4,0) and the result 9.
    Int2Pair foot(static_cast<int32_t>(Divide<int64_t>(static_cast<int64_t>(s.X) * k, lengthSquared)),
                  static_cast<int32_t>(Divide<int64_t>(static_cast<int64_t>(s.Y) * k, lengthSquared)));
    return (e - foot).LengthSquared();
}

int32_t HitShapePolygon::DistanceFromEdge(Int3Offset local) const {
    RequireInitialized(initialized_);
    Int2Pair p(local.X, local.Y);
    int32_t z = CheckedAbs(local.Z);
    // Inside the outline only the height offset counts.
    if (PolygonContainsPoint(Points, p)) return z;
    const std::size_t last = Points.size() - 1;
    int32_t m = DistanceSquaredToSegment(p, Points[last], Points[0], edgeLengthsSquared_[0]);
    for (std::size_t i = 1; i <= last; ++i)
        m = std::min(m, DistanceSquaredToSegment(p, Points[i - 1], Points[i], edgeLengthsSquared_[i]));
    // Joins flat and height distance: 9 and a z of 4 give the root of 25, which is 5.
    return IntegerSqrt(m + z * z, SqrtRounding::Floor);
}

int32_t HitShapePolygon::DistanceFromEdge(Int3Position position, Int3Position origin,
                                          const IntRotation& orientation) const {
    Int3Offset d = SlabOffset(position, origin, TopHeight.Length, BottomHeight.Length);
    return DistanceFromEdge(IntoFrame(d, WithLocalYaw(orientation, LocalYaw)));
}

} // namespace Veltor::Common
