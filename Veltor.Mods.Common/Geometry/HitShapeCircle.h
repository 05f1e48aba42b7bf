#pragma once

// A vertical cylinder of Radius around the origin. Its distance is measured
// in 3-D, so a point above the top counts its height.

#include "Veltor.Game/Primitives/WorldLength.h"
#include "Veltor.Game/Support/Types/Object.h"
#include "Veltor.Mods.Common/Geometry/HitShape.h"

namespace Veltor::Common {

class HitShapeCircle final : public Object, public HitShape {
public:
    WorldLength Radius{426};
    WorldLength TopHeight{};
    WorldLength BottomHeight{};

    int32_t OuterRadius() const override { return Radius.Length; }
    void SetOuterRadius(int32_t radius) override { Radius = WorldLength(radius); }
    void Initialize() override;
    int32_t DistanceFromEdge(Int3Offset local) const override;
    int32_t DistanceFromEdge(Int3Position position, Int3Position origin, const IntRotation& orientation) const override;

    static const TypeInfo& StaticType();
    const TypeInfo& Type() const override { return StaticType(); }

private:
    bool initialized_ = false;
};

} // namespace Veltor::Common
