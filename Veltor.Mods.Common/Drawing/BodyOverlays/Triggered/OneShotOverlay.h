#pragma once

// An overlay of the entity's image that plays its sequence once when an
// activity on the entity begins and is shown only while it plays; a
// beginning that comes during a play is ignored, and the activity's steps
// and end mean nothing here. It turns with the entity's facing, sits at
// the configured offset turned with the entity and draws at the depth of
// the point it sits at. Without the sequence in the image it never shows.

#include "Veltor.Game/Presentation/OffsetAnimation.h"
#include "Veltor.Game/Presentation/SpriteAnimation.h"
#include "Veltor.Game/Support/Types/Object.h"
#include "Veltor.Mods.Common/Drawing/BodyOverlays/Triggered/OneShotOverlayConfig.h"
#include "Veltor.Mods.Common/Interfaces/ActivityNotification.h"

#include <memory>

namespace Veltor {
class EntityInitContext;
class SimEntity;
} // namespace Veltor

namespace Veltor::Common {

class OneShotOverlay : public Object, public ActivityNotification {
public:
    // ArgumentError when the entity has no sprite body, or no model frame
    // for a non-zero offset; InvalidOperationError when the world shows no
    // sprite sequences.
    OneShotOverlay(EntityInitContext& init, const OneShotOverlayConfig& config);
    ~OneShotOverlay() override;

    const OneShotOverlayConfig& Config() const noexcept { return *config_; }
    SpriteAnimation& Animation() const noexcept { return *animation_; }
    const OffsetAnimation& Placed() const noexcept { return *placed_; }
    bool Playing() const noexcept { return playing_; }

    void PlayOnce(SimEntity& entity);
    void Began(SimEntity& entity, SimEntity*) override { PlayOnce(entity); }
    void Step(SimEntity&, SimEntity*) override {}
    void Ended(SimEntity&, SimEntity*) override {}

    static const TypeInfo& StaticType();
    const TypeInfo& Type() const override { return StaticType(); }

private:
    const OneShotOverlayConfig* config_;
    std::unique_ptr<SpriteAnimation> animation_;
    std::unique_ptr<OffsetAnimation> placed_;
    bool playing_ = false;
};

} // namespace Veltor::Common
