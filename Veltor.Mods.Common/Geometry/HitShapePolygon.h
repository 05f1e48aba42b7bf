#pragma once

// A prism over the closed outline Points (the last point joins the first),
// between the heights, turned by LocalYaw on top of the entity's
// orientation.

#include "Veltor.Game/Primitives/Int2Pair.h"
#include "Veltor.Game/Primitives/TurnAngle.h"
#include "Veltor.Game/Primitives/WorldLength.h"
#include "Veltor.Game/Support/Types/Object.h"
#include "Veltor.Mods.Common/Geometry/HitShape.h"

#include <vector>

namespace Veltor::Common {

class HitShapePolygon final : public Object, public HitShape {
public:
    HitShapePolygon() = default;
    explicit HitShapePolygon(std::vector<Int2Pair> points) : Points(std::move(points)) {}

    std::vector<Int2Pair> Points;
    WorldLength TopHeight{};
    WorldLength BottomHeight{};
    TurnAngle LocalYaw{};

    int32_t OuterRadius() const override { return outerRadius_; }
    void SetOuterRadius(int32_t radius) override { outerRadius_ = radius; }
    // ContentError for a bottom above the top; IndexOutOfRangeError for no
    // points.
    void Initialize() override;
    int32_t DistanceFromEdge(Int3Offset local) const override;
    int32_t DistanceFromEdge(Int3Position position, Int3Position origin, const IntRotation& orientation) const override;

    // Squares of points far apart leave 32 bits; they are kept exact.
    __extension__ using WideSquare = __int128;

    // The squared distance of p from the segment a-b, lengthSquared being
    // |b - a|^2; the foot of the perpendicular truncated toward zero.
    static WideSquare DistanceSquaredToSegment(Int2Pair p, Int2Pair a, Int2Pair b, WideSquare lengthSquared);

    // The outline at the top and at the bottom (for outlines drawn over it).
    const std::vector<Int3Position>& TopFace() const noexcept { return topFace_; }
    const std::vector<Int3Position>& BottomFace() const noexcept { return bottomFace_; }

    static const TypeInfo& StaticType();
    const TypeInfo& Type() const override { return StaticType(); }

private:
    std::vector<Int3Position> topFace_;
    std::vector<Int3Position> bottomFace_;
    // Entry 0 is the closing edge (last point to first), entry i the edge
    // from point i - 1 to point i.
    std::vector<WideSquare> edgeLengthsSquared_;
    int32_t outerRadius_ = 0;
    bool initialized_ = false;
};

} // namespace Veltor::Common
