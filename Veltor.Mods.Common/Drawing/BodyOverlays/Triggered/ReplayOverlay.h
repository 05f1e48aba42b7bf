#pragma once

// Replays its current sequence once, shown while it runs and the component
// is enabled, each time the entity has serviced another at it. The sequence
// starts (unseen) at construction; damage-state changes switch it to its
// variant, keeping the frame.

#include "Veltor.Game/Presentation/OffsetAnimation.h"
#include "Veltor.Game/Presentation/SpriteAnimation.h"
#include "Veltor.Game/Simulation/Components/ConditionalComponentOf.h"
#include "Veltor.Mods.Common/Drawing/BodyOverlays/Triggered/ReplayOverlayConfig.h"
#include "Veltor.Mods.Common/Health/DamageInterfaces.h"
#include "Veltor.Mods.Common/Movement/Docking/ServiceListeners.h"

#include <memory>
#include <string>

namespace Veltor {
class EntityInitContext;
}

namespace Veltor::Common {

class ReplayOverlay : public ConditionalComponentOf<ReplayOverlayConfig>,
                      public DamageStateListener,
                      public HostServiceListener {
public:
    // ArgumentError without a sprite body before it; InvalidOperationError
    // when the world shows no sprite sequences.
    ReplayOverlay(EntityInitContext& init, const ReplayOverlayConfig& config);
    ~ReplayOverlay() override;

    SpriteAnimation& Animation() const noexcept { return *animation_; }
    const OffsetAnimation& Overlay() const noexcept { return *placed_; }
    bool Playing() const noexcept { return playing_; }
    // The sequence a replay repeats (sequences do not carry their names).
    const std::string& CurrentSequenceName() const noexcept { return current_; }

    void Replay(SimEntity& entity);
    void OnDamageStateChanged(SimEntity& entity, const DamageEvent& event) override;
    void OnServicedEntity(SimEntity& host, SimEntity&) override { Replay(host); }

    static const TypeInfo& StaticType();
    const TypeInfo& Type() const override { return StaticType(); }

private:
    std::unique_ptr<SpriteAnimation> animation_;
    std::unique_ptr<OffsetAnimation> placed_;
    std::string current_;
    bool playing_ = false;
};

} // namespace Veltor::Common
