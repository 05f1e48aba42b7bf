#pragma once

// A box over the axis-aligned rectangle TopLeft-BottomRight, between the
// heights, turned by LocalYaw on top of the entity's orientation. Its
// distance is taken in the horizontal plane only.

#include "Veltor.Game/Primitives/Int2Pair.h"
#include "Veltor.Game/Primitives/TurnAngle.h"
#include "Veltor.Game/Primitives/WorldLength.h"
#include "Veltor.Game/Support/Types/Object.h"
#include "Veltor.Mods.Common/Geometry/HitShape.h"

#include <array>

namespace Veltor::Common {

class HitShapeRectangle final : public Object, public HitShape {
public:
    using Face = std::array<Int3Position, 4>;

    Int2Pair TopLeft{};
    Int2Pair BottomRight{};
    WorldLength TopHeight{};
    WorldLength BottomHeight{};
    TurnAngle LocalYaw{};

    int32_t OuterRadius() const override { return outerRadius_; }
    void SetOuterRadius(int32_t radius) override { outerRadius_ = radius; }
    // ContentError (the bottom-above-top message) unless TopLeft lies
    // strictly left of and above BottomRight and the bottom is not above
    // the top.
    void Initialize() override;
    int32_t DistanceFromEdge(Int3Offset local) const override;
    int32_t DistanceFromEdge(Int3Position position, Int3Position origin, const IntRotation& orientation) const override;

    // The corners at the top and bottom, and the left and right sides
    // (for outlines drawn over it).
    const Face& TopFace() const noexcept { return topFace_; }
    const Face& BottomFace() const noexcept { return bottomFace_; }
    const Face& LeftFace() const noexcept { return leftFace_; }
    const Face& RightFace() const noexcept { return rightFace_; }

    static const TypeInfo& StaticType();
    const TypeInfo& Type() const override { return StaticType(); }

private:
    Face topFace_{}, bottomFace_{}, leftFace_{}, rightFace_{};
    int32_t outerRadius_ = 0;
    Int2Pair halfSize_{};
    Int2Pair centre_{};
    bool initialized_ = false;
};

} // namespace Veltor::Common
