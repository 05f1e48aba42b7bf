#pragma once

// A ring of the configured radius around the entity, drawn in one of two
// render passes while the component is enabled and the viewer may see it:
// always without a viewer; otherwise when the owner's relation to the
// viewer lies within ValidRelations, or when the viewer observes and is not
// a neutral party.

#include "Veltor.Game/Graphics/Rendering/Renderable.h"
#include "Veltor.Game/Presentation/RenderPassComponents.h"
#include "Veltor.Game/Simulation/Components/ConditionalComponentOf.h"
#include "Veltor.Mods.Common/Drawing/RangeRings/RangeRingConfig.h"

#include <cstdint>

namespace Veltor::Common {

class RangeRing : public ConditionalComponentOf<RangeRingConfig>, public OverlayProvider, public ScreenProvider {
public:
    // The entity must outlive the component (it owns it).
    RangeRing(const SimEntity& entity, const RangeRingConfig& config)
        : ConditionalComponentOf(&config), entity_(&entity) {}

    const SimEntity& Entity() const noexcept { return *entity_; }

    bool IsShownTo() const;
    // The ring when the pass is the configured one and it is shown; else
    // nothing.
    RenderableList Rings(const SimEntity& entity, int32_t pass) const;

    // The first pass draws DrawPass 1, the second DrawPass 0; every ring is
    // asked, wherever its entity is.
    bool Partitioned() const override { return false; }
    RenderableList OverlayRenderables(const SimEntity& entity, WorldRenderer&) override { return Rings(entity, 1); }
    RenderableList ScreenRenderables(const SimEntity& entity, WorldRenderer&) override { return Rings(entity, 0); }

    static const TypeInfo& StaticType();
    const TypeInfo& Type() const override { return StaticType(); }

private:
    const SimEntity* entity_;
};

} // namespace Veltor::Common
