#pragma once

// The decorations an entity shows over itself on the screen, drawn in the
// interface pass (for entities in view only), in this order:
// 1. the selection box (brackets at the corners of the decoration
//    rectangle) while the entity is selected and the box is asked for;
// 2. the status bars along the rectangle's top edge: the health bar and
//    the value bars.
// A selected entity, and every entity of a world that is no match, shows
// both kinds of bar when selected and none otherwise. Any other entity
// follows the status-bar setting: mode 2 shows both, mode 1 the health of
// a damaged entity (and the value bars), mode 0 none. An entity the world
// hides from its viewer shows nothing.
//
// The rectangle is the entity's InteractionBounds' decoration rectangle, in
// the world's screen pixels.

#include "Veltor.Game/Presentation/RenderPassComponents.h"
#include "Veltor.Game/Primitives/IntRect.h"
#include "Veltor.Game/Support/Object.h"
#include "Veltor.Mods.Common/Drawing/Decorations/EntityBarsSubject.h"

namespace Veltor {
class EntityInitContext;
class SimEntity;
class WorldRenderer;
} // namespace Veltor

namespace Veltor::Common {

class BoundsDecorationHostConfig;
class InteractionBounds;

class BoundsDecorationHost final : public Object, public ScreenProvider {
public:
    struct Shown {
        bool SelectionBox = false;
        bool Health = false;
        bool ValueBars = false;
    };

    // ArgumentError ("init") for an entity without InteractionBounds.
    BoundsDecorationHost(EntityInitContext& init, const BoundsDecorationHostConfig& config);

    const BoundsDecorationHostConfig& Config() const noexcept { return *config_; }

    // What the entity shows now, by the rules above.
    Shown ShownNow(const SimEntity& entity) const;
    IntRect DecorationRect(const SimEntity& entity, const WorldRenderer& renderer) const;

    bool Partitioned() const override { return true; }
    RenderableList ScreenRenderables(const SimEntity& entity, WorldRenderer& renderer) override;

    static const TypeInfo& StaticType();
    const TypeInfo& Type() const override { return StaticType(); }

private:
    const BoundsDecorationHostConfig* config_;
    const InteractionBounds* bounds_;
    EntityBarsSubject subject_;
};

} // namespace Veltor::Common
