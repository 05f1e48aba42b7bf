#pragma once

// A capsule of Radius around the horizontal segment PointA-PointB, between
// the heights. Its distance is taken in the horizontal plane only.

#include "Veltor.Game/Primitives/Int2Pair.h"
#include "Veltor.Game/Primitives/WorldLength.h"
#include "Veltor.Game/Support/Types/Object.h"
#include "Veltor.Mods.Common/Geometry/HitShape.h"

namespace Veltor::Common {

class HitShapeCapsule final : public Object, public HitShape {
public:
    HitShapeCapsule() = default;
    HitShapeCapsule(Int2Pair pointA, Int2Pair pointB, WorldLength radius)
        : PointA(pointA), PointB(pointB), Radius(radius) {}

    Int2Pair PointA{};
    Int2Pair PointB{};
    WorldLength Radius{426};
    WorldLength TopHeight{};
    WorldLength BottomHeight{};

    int32_t OuterRadius() const override { return outerRadius_; }
    void SetOuterRadius(int32_t radius) override { outerRadius_ = radius; }
    // ContentError for end points under 32 units apart (their squared
    // length / 1024 is 0) or a bottom above the top.
    void Initialize() override;
    int32_t DistanceFromEdge(Int3Offset local) const override;
    int32_t DistanceFromEdge(Int3Position position, Int3Position origin, const IntRotation& orientation) const override;

    static const TypeInfo& StaticType();
    const TypeInfo& Type() const override { return StaticType(); }

private:
    int32_t outerRadius_ = 0;
    Int2Pair segment_{};
    int32_t segmentLengthSquared_ = 0; // in 1/1024, so t below counts 1024 to the segment
};

} // namespace Veltor::Common
