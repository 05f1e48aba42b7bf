#pragma once

// An overlay over an entity's body that plays from construction on: the
// intro once (when configured), then the loop, each in the variant of the
// entity's damage state at the time it starts. It turns with the entity's
// facing (quantised to the model frame's facings), sits at the configured
// offset turned with the entity, draws one depth step in front of the body,
// stands still while paused and is hidden while disabled. A damage-state
// change switches the running sequence to its variant in place.

#include "Veltor.Game/Presentation/OffsetAnimation.h"
#include "Veltor.Game/Presentation/SpriteAnimation.h"
#include "Veltor.Mods.Common/Drawing/BodyOverlays/States/FacingOverlayConfig.h"
#include "Veltor.Mods.Common/Health/DamageInterfaces.h"
#include "Veltor.Mods.Common/Interfaces/TwoConditionComponent.h"

#include <memory>
#include <string>

namespace Veltor {
class EntityInitContext;
}

namespace Veltor::Common {

class FacingOverlay : public TwoConditionComponent, public DamageStateListener {
public:
    // ArgumentError when the entity has no sprite body, or no model frame
    // for a non-zero offset; InvalidOperationError when the world shows no
    // sprite sequences.
    FacingOverlay(EntityInitContext& init, const FacingOverlayConfig& config);
    ~FacingOverlay() override;

    const FacingOverlayConfig& OverlayConfig() const noexcept { return *config_; }
    SpriteAnimation& Animation() const noexcept { return *animation_; }
    const OffsetAnimation& Placed() const noexcept { return *placed_; }

    void OnDamageStateChanged(SimEntity& entity, const DamageEvent& event) override;

    static const TypeInfo& StaticType();
    const TypeInfo& Type() const override { return StaticType(); }

private:
    const FacingOverlayConfig* config_;
    std::unique_ptr<SpriteAnimation> animation_;
    std::unique_ptr<OffsetAnimation> placed_;
    // The sequence last played (sequences carry no name).
    std::string shown_;
};

} // namespace Veltor::Common
