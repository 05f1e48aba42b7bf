#pragma once

// An overlay of the entity's image shown while an activity is carried out
// on the entity: every step of the activity plays its sequence once from
// the start and shows it until the sequence ends (a step that comes sooner
// restarts it); the end of the activity hides it at once, the sequence
// running on unseen. It sits at the configured offset turned with the
// entity, one depth step in front of the body, and is hidden while
// disabled. The first pass at creation is never shown.

#include "Veltor.Game/Presentation/OffsetAnimation.h"
#include "Veltor.Game/Presentation/SpriteAnimation.h"
#include "Veltor.Game/Simulation/Components/ConditionalComponentOf.h"
#include "Veltor.Mods.Common/Drawing/BodyOverlays/Triggered/ActivityOverlayConfig.h"
#include "Veltor.Mods.Common/Interfaces/ActivityNotification.h"

#include <memory>

namespace Veltor {
class EntityInitContext;
}

namespace Veltor::Common {

class ActivityOverlay : public ConditionalComponentOf<ActivityOverlayConfig>, public ActivityNotification {
public:
    // ArgumentError when the entity has no sprite body, or no model frame
    // for a non-zero offset; InvalidOperationError when the world shows no
    // sprite sequences.
    ActivityOverlay(EntityInitContext& init, const ActivityOverlayConfig& config);
    ~ActivityOverlay() override;

    SpriteAnimation& Animation() const noexcept { return *animation_; }
    const OffsetAnimation& Placed() const noexcept { return *placed_; }
    bool Visible() const noexcept { return visible_; }

    void OnStep(SimEntity& entity);
    void OnEnded(SimEntity& entity);
    void Began(SimEntity&, SimEntity*) override {}
    void Step(SimEntity& entity, SimEntity*) override { OnStep(entity); }
    void Ended(SimEntity& entity, SimEntity*) override { OnEnded(entity); }

    static const TypeInfo& StaticType();
    const TypeInfo& Type() const override { return StaticType(); }

private:
    std::unique_ptr<SpriteAnimation> animation_;
    std::unique_ptr<OffsetAnimation> placed_;
    bool visible_ = false;
};

} // namespace Veltor::Common
