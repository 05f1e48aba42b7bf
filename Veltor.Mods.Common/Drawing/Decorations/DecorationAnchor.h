#pragma once

// A component that places marks on an entity relative to the screen
// rectangle of the entity's image decoration. The implementer supplies the
// decoration's rectangle and the anchored items; the sequences built from
// them are shared here.
//
// Waypoints gives the entity's centre followed by the centre of every valid
// target of its current action (the first one not done), so that a mark can
// be drawn along what the entity is about to do; nothing for an entity that
// is out of the world, dead or idle.

#include "Veltor.Game/Graphics/Rendering/Renderable.h"
#include "Veltor.Game/Primitives/Int3Position.h"
#include "Veltor.Game/Primitives/IntRect.h"
#include "Veltor.Game/Support/Collections/Generator.h"
#include "Veltor.Game/Support/Types/TypeInfo.h"

#include <cstdint>

namespace Veltor {
class SimEntity;
class WorldRenderer;
} // namespace Veltor

namespace Veltor::Common {

class DecorationAnchor {
public:
    virtual ~DecorationAnchor() = default;

    // The screen rectangle of the anchor's decoration for the entity.
    virtual IntRect DecorationBounds(const SimEntity& entity, const WorldRenderer& renderer) const = 0;
    // Whether the decoration is a centred image (only those anchor items
    // built with the two flags).
    virtual bool HasCentredImage() const = 0;
    // The items anchored to the entity over the rectangle.
    virtual RenderablePtr MakeAnchoredItem(const SimEntity& entity, IntRect bounds, bool first, bool second) const = 0;
    virtual RenderablePtr MakeAnchoredItemB(const SimEntity& entity, IntRect bounds, int32_t value) const = 0;

    // One rectangle: DecorationBounds.
    Generator<IntRect> Bounds(const SimEntity& entity, const WorldRenderer& renderer) const;
    // One MakeAnchoredItem over the bounds, when the decoration is a
    // centred image and either flag is set; otherwise nothing.
    Generator<RenderablePtr> AnchoredItems(const SimEntity& entity, const WorldRenderer& renderer, bool first,
                                           bool second) const;
    // One MakeAnchoredItemB over the bounds.
    Generator<RenderablePtr> AnchoredItemsB(const SimEntity& entity, const WorldRenderer& renderer,
                                            int32_t value) const;
    static Generator<RenderablePtr> NoItems();
    // The entity is read as the sequence advances; it must outlive it.
    static Generator<Int3Position> Waypoints(const SimEntity& entity);

    static const TypeInfo& StaticType() {
        static const TypeInfo& info = TypeInfo::DescribeInterface<DecorationAnchor>("DecorationAnchor");
        return info;
    }
};

} // namespace Veltor::Common
