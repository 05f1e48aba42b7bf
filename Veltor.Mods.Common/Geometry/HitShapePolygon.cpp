/*
 * Measures how far a point lies from a prism with a polygon outline. Initialize derives the
 * radius, the faces and the squared edge lengths from the public fields, and the distance tests
 * rely on those lengths. A world position is first brought into the shape's own frame, then
 * measured against each edge in exact wide integers, with one square root at the end.
 */
#include "Veltor.Mods.Common/Geometry/HitShapePolygon.h"

#include "Veltor.Game/Primitives/IntGeometry.h"
#include "Veltor.Game/Primitives/IntegerMath.h"
#include "Veltor.Game/Support/Text/CheckedMath.h"
#include "Veltor.Game/Support/Errors.h"

#include <algorithm>
#include <limits>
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

namespace {

using WideSquare = HitShapePolygon::WideSquare;

WideSquare SquaredLength(WideSquare x, WideSquare y) { return x * x + y * y; }

WideSquare SquaredDistance(Int2Pair a, Int2Pair b) {
    return SquaredLength(static_cast<WideSquare>(a.X) - b.X, static_cast<WideSquare>(a.Y) - b.Y);
}

} // namespace

void HitShapePolygon::Initialize() {
    if (BottomHeight.Length > TopHeight.Length) throw ContentError(std::string(BottomAboveTopMessage));
    // The distance code indexes the last point without a test of its own, so an empty outline must
    // end here.
    if (Points.empty()) throw IndexOutOfRangeError("A polygon hit shape needs at least one point.");
    outerRadius_ = 0;
    topFace_.clear();
    bottomFace_.clear();
    // The lists are reset first, so a repeated call does not pile up corners. Changing Points
    // afterwards needs another call to keep the edge lengths in step.
    edgeLengthsSquared_.assign(Points.size(), 0);
    for (std::size_t i = 0; i < Points.size(); ++i) {
        const Int2Pair p = Points[i];
        outerRadius_ = std::max(outerRadius_, p.Length());
        topFace_.emplace_back(p.X, p.Y, TopHeight.Length);
        bottomFace_.emplace_back(p.X, p.Y, BottomHeight.Length);
        edgeLengthsSquared_[i] = SquaredDistance(p, Points[i == 0 ? Points.size() - 1 : i - 1]);
    }
    initialized_ = true;
}

// The two tests pick an end point when the foot of the perpendicular falls outside the segment.
// For a (0,0), b (10,0) and p (-3,4), d1 is 25 and d2 is 185, at least 25 + 100, so a is nearest
// and the result is 25. For p (3,4) neither test holds, k is 30 and the result is 16.
WideSquare HitShapePolygon::DistanceSquaredToSegment(Int2Pair p, Int2Pair a, Int2Pair b, WideSquare lengthSquared) {
    const WideSquare ex = static_cast<WideSquare>(p.X) - a.X, ey = static_cast<WideSquare>(p.Y) - a.Y;
    const WideSquare d1 = SquaredLength(ex, ey);
    const WideSquare d2 = SquaredDistance(p, b);
    if (d2 >= d1 + lengthSquared) return d1;
    if (d1 >= d2 + lengthSquared) return d2;
    // Not reached for lengthSquared 0: one of the tests above holds then.
    const WideSquare sx = static_cast<WideSquare>(b.X) - a.X, sy = static_cast<WideSquare>(b.Y) - a.Y;
    const WideSquare k = ex * sx + ey * sy;
    return SquaredLength(ex - sx * k / lengthSquared, ey - sy * k / lengthSquared);
}

int32_t HitShapePolygon::DistanceFromEdge(Int3Offset local) const {
    RequireInitialized(initialized_);
    Int2Pair p(local.X, local.Y);
    int32_t z = CheckedAbs(local.Z);
    // Inside the outline only the height counts.
    if (PolygonContainsPoint(Points, p)) return z;
    const std::size_t last = Points.size() - 1;
    // The closing edge seeds the minimum. With a single point it runs from that point to itself
    // and the loop has nothing to add.
    WideSquare m = DistanceSquaredToSegment(p, Points[last], Points[0], edgeLengthsSquared_[0]);
    for (std::size_t i = 1; i <= last; ++i)
        m = std::min(m, DistanceSquaredToSegment(p, Points[i - 1], Points[i], edgeLengthsSquared_[i]));
    const WideSquare total = m + static_cast<WideSquare>(z) * z;
    const WideSquare widest = std::numeric_limits<uint64_t>::max();
    // The sum is capped before the cast, which would otherwise drop its upper bits, and the root
    // is capped again to fit the result. With m 16 and z 3 the total is 25 and the distance 5.
    uint64_t root = IntegerSqrt(static_cast<uint64_t>(std::min(total, widest)), SqrtRounding::Floor);
    return static_cast<int32_t>(std::min<uint64_t>(root, std::numeric_limits<int32_t>::max()));
}

int32_t HitShapePolygon::DistanceFromEdge(Int3Position position, Int3Position origin,
                                          const IntRotation& orientation) const {
    Int3Offset d = SlabOffset(position, origin, TopHeight.Length, BottomHeight.Length);
    return DistanceFromEdge(IntoFrame(d, WithLocalYaw(orientation, LocalYaw)));
}

} // namespace Veltor::Common
