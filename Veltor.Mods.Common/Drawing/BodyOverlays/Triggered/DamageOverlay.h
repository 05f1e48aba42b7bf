#pragma once

// Plays its three sequences in a row, shown only while they run, when the
// entity takes damage (not healing) of the listed kinds that leaves it in a
// damage state of the range; damage during the run is ignored. It joins the
// sprite body when the entity is created.

#include "Veltor.Game/Presentation/OffsetAnimation.h"
#include "Veltor.Game/Presentation/SpriteAnimation.h"
#include "Veltor.Game/Simulation/Components/EntityListeners.h"
#include "Veltor.Game/Support/Types/Object.h"
#include "Veltor.Mods.Common/Drawing/BodyOverlays/Triggered/DamageOverlayConfig.h"
#include "Veltor.Mods.Common/Health/DamageInterfaces.h"

#include <memory>

namespace Veltor {
class EntityInitContext;
}

namespace Veltor::Common {

class SpriteBody;

class DamageOverlay : public Object, public CreatedListener, public DamageListener {
public:
    // ArgumentError without a sprite body before it; InvalidOperationError
    // when the world shows no sprite sequences.
    DamageOverlay(EntityInitContext& init, const DamageOverlayConfig& config);
    ~DamageOverlay() override;

    const DamageOverlayConfig& Config() const noexcept { return *config_; }
    SpriteAnimation& Animation() const noexcept { return *animation_; }
    // Null before the entity is created.
    const OffsetAnimation* Overlay() const noexcept { return placed_.get(); }
    bool Playing() const noexcept { return playing_; }

    void Created(SimEntity& entity) override;
    void OnDamaged(SimEntity& entity, const DamageEvent& event) override;

    static const TypeInfo& StaticType();
    const TypeInfo& Type() const override { return StaticType(); }

private:
    const DamageOverlayConfig* config_;
    SpriteBody* body_;
    std::unique_ptr<SpriteAnimation> animation_;
    std::unique_ptr<OffsetAnimation> placed_;
    bool playing_ = false;
};

} // namespace Veltor::Common
