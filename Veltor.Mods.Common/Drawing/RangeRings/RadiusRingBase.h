#pragma once

// The base of the radius-ring components: one circle around the entity, in
// the configured look, while the component is enabled and the entity's
// owner is allied with the viewer; derived rings say what the radius is.
// The circle shows while the entity is selected. Draw items only.

#include "Veltor.Game/Presentation/RenderPassComponents.h"
#include "Veltor.Game/Simulation/Components/ConditionalComponent.h"
#include "Veltor.Mods.Common/Drawing/RangeRings/RangeCircleSource.h"
#include "Veltor.Mods.Common/Drawing/RangeRings/RadiusRingBaseConfig.h"

#include <memory>

namespace Veltor::Common {

class DrawItemProducer;

class RadiusRingBase : public ConditionalComponent, public RangeCircleSource, public DecorationProvider {
public:
    // At most one circle (see RangeCircleProducer).
    std::shared_ptr<DrawItemProducer> Circles() const;

    bool Enabled() const override { return !IsDisabled(); }
    bool OwnerVisible() const override;
    Int3Position Centre() const override;

    RenderableList DecorationRenderables(const SimEntity& entity, WorldRenderer& renderer) override;
    // Every selected entity is asked, wherever it is.
    bool Partitioned() const noexcept { return false; }

    // Whether the entity's owner is allied with the world's viewing participant.
    static bool OwnerAlliedWithViewer(const SimEntity& entity);

    static const TypeInfo& StaticType();
    const TypeInfo& Type() const override { return StaticType(); }

protected:
    // Both must outlive the component (the entity owns it, the rules keep
    // the configuration).
    RadiusRingBase(const SimEntity& entity, const RadiusRingBaseConfig& config);

    const SimEntity& Entity() const noexcept { return *entity_; }

private:
    const SimEntity* entity_;
    RangeCircleStyle style_;
};

} // namespace Veltor::Common
