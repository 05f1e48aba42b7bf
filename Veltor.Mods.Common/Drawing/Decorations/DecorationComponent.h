#pragma once

// The base of the markers drawn next to an entity through its decoration
// host (see DecorationComponentConfig). A derived decoration gives only
// the renderables at a screen point (RenderAt); the base decides whether
// and where: nothing while disabled, for a dead entity or one out of the
// world, or while not shown (IsShown: hidden from the viewer, in a hidden
// blink phase, or of an owner whose relation to the viewer is not one of
// ShownToRelations; with no viewer every relation is shown). The point is
// the host's origin for the configured anchor and margin, moved by the
// offset of the first condition that holds.
//
// The blink phase is not kept: it is worked out from the world's frame
// number at each render, so decorations of the same pattern blink in
// step. The offset and the pattern in force change only when the flags of
// their conditions change. All of this is drawing state, outside the
// synchronised simulation.

#include "Veltor.Game/Primitives/Int2Pair.h"
#include "Veltor.Game/Simulation/Components/ConditionalComponent.h"
#include "Veltor.Game/Simulation/Components/StateFlagTypes.h"
#include "Veltor.Mods.Common/Drawing/Decorations/DecorationComponentConfig.h"
#include "Veltor.Mods.Common/Drawing/Decorations/EntityDecoration.h"

#include <cstdint>
#include <vector>

namespace Veltor::Common {

class DecorationComponent : public ConditionalComponent, public EntityDecoration {
public:
    const DecorationComponentConfig& DecorationConfig() const noexcept { return *config_; }
    const SimEntity& Entity() const noexcept { return *entity_; }
    const std::vector<int32_t>& ActiveBlinkPattern() const noexcept { return activeBlinkPattern_; }
    Int2Pair ActiveOffset() const noexcept { return activeOffset_; }

    bool RequiresSelection() const override { return config_->RequiresSelection; }
    Generator<RenderablePtr> Render(const SimEntity& entity, WorldRenderer& renderer,
                                    const DecorationHost& host) override;

    // The renderables of the decoration at the point, in view pixels.
    virtual Generator<RenderablePtr> RenderAt(const SimEntity& entity, WorldRenderer& renderer, Int2Pair point) = 0;
    virtual bool IsShown(const SimEntity& entity) const;

    // The base's observer, then one per offset condition and one per
    // pattern condition, in the rules' order.
    Generator<FlagObserver> GetFlagObservers() const override;
    void OnOffsetConditionsChanged(SimEntity& entity, const StateFlagLevels& levels);
    void OnBlinkConditionsChanged(SimEntity& entity, const StateFlagLevels& levels);

    static const TypeInfo& StaticType();
    const TypeInfo& Type() const override { return StaticType(); }

protected:
    // The entity and the configuration must outlive the component.
    DecorationComponent(const SimEntity& entity, const DecorationComponentConfig& config);

private:
    const DecorationComponentConfig* config_;
    const SimEntity* entity_;
    std::vector<int32_t> activeBlinkPattern_;
    Int2Pair activeOffset_;
};

} // namespace Veltor::Common
