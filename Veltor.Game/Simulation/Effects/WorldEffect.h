#pragma once

#include "Veltor.Game/Graphics/Rendering/Renderable.h"
#include "Veltor.Game/Support/Types/Object.h"
#include "Veltor.Game/Support/Types/TypeInfo.h"

namespace Veltor {

class SimulationWorld;
class WorldDrawView;

// A transient object of the world that is not an entity (a projectile trail,
// a delayed call ...). The world ticks its effects once per advanced frame in
// the order they were added. An effect that ends during its tick removes
// itself through a frame-end task: the effect list must not change while it
// is being walked. Effects that are not spatially indexed are drawn with
// the world's renderables; an effect that draws nothing keeps the default.
class WorldEffect : public Object {
public:
    virtual void Tick(SimulationWorld& world) = 0;
    // A new list each call.
    virtual RenderableList Renderables(const WorldDrawView&) const { return {}; }

    static const TypeInfo& StaticType();
    const TypeInfo& Type() const override { return StaticType(); }
};

// Marks effects that a spatial index keeps; the world leaves them out of its
// list of unindexed effects.
class SpatiallyIndexedEffect {
public:
    virtual ~SpatiallyIndexedEffect() = default;
    static const TypeInfo& StaticType() {
        static const TypeInfo& info = TypeInfo::DescribeInterface<SpatiallyIndexedEffect>("SpatiallyIndexedEffect");
        return info;
    }
};

} // namespace Veltor
