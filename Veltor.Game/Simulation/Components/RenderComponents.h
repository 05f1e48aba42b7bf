#pragma once

// Components that give their entity its look in the shown world, and those
// that run once per rendered frame.
//
// - RenderSource: renderables of the entity; an entity's renderables are
//   those of all its sources, in component order.
// - RenderModifier: changes what the sources gave (and the render
//   rectangles the entity reports), each modifier in component order over
//   the result of the one before.
// - RenderTickingComponent: called with the presenter once per rendered
//   frame (SimulationWorld::TickRender), in registry order.

#include "Veltor.Game/Graphics/Rendering/Renderable.h"
#include "Veltor.Game/Primitives/IntRect.h"
#include "Veltor.Game/Support/Types/TypeInfo.h"

#include <vector>

namespace Veltor {

class SimEntity;
class WorldDrawView;
class WorldProjection;

class RenderSource {
public:
    virtual ~RenderSource() = default;
    static const TypeInfo& StaticType() {
        static const TypeInfo& info = TypeInfo::DescribeInterface<RenderSource>("RenderSource");
        return info;
    }
    virtual RenderableList Renderables(const SimEntity& entity, const WorldDrawView& view) const = 0;
};

class RenderModifier {
public:
    virtual ~RenderModifier() = default;
    static const TypeInfo& StaticType() {
        static const TypeInfo& info = TypeInfo::DescribeInterface<RenderModifier>("RenderModifier");
        return info;
    }
    virtual RenderableList ModifyRenderables(const SimEntity& entity, const WorldDrawView& view,
                                             RenderableList renderables) const = 0;
    // The rectangles as they are, unless the modifier changes the extent.
    virtual std::vector<IntRect> ModifyScreenBounds(const SimEntity&, const WorldProjection&,
                                                    std::vector<IntRect> bounds) const {
        return bounds;
    }
};

class RenderTickingComponent {
public:
    virtual ~RenderTickingComponent() = default;
    static const TypeInfo& StaticType() {
        static const TypeInfo& info = TypeInfo::DescribeInterface<RenderTickingComponent>("RenderTickingComponent");
        return info;
    }
    virtual void RenderTick(WorldDrawView& view, SimEntity& entity) = 0;
};

} // namespace Veltor
