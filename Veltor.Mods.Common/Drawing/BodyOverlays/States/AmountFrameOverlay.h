#pragma once

// An overlay of the entity's image at the frame of its sequence that the
// ammunition pool's fill gives, asked at every tick; hidden while disabled,
// frozen while paused, drawn in front of the body (depth offset 1024). A
// damage-state change switches to the sequence's variant, keeping the frame.

#include "Veltor.Game/Presentation/OffsetAnimation.h"
#include "Veltor.Game/Presentation/SpriteAnimation.h"
#include "Veltor.Game/Simulation/Components/ConditionalComponentOf.h"
#include "Veltor.Mods.Common/Drawing/BodyOverlays/States/AmountFrameOverlayConfig.h"
#include "Veltor.Mods.Common/Health/DamageInterfaces.h"
#include "Veltor.Mods.Common/Interfaces/TwoConditionComponent.h"

#include <cstdint>
#include <memory>

namespace Veltor {
class EntityInitContext;
}

namespace Veltor::Common {

class AmmoPool;

class AmountFrameOverlay : public ConditionalComponentOf<AmountFrameOverlayConfig, TwoConditionComponent>,
                           public DamageStateListener {
public:
    static constexpr int32_t DepthOffset = 1024;

    // ArgumentError without a sprite body or an ammunition pool before it;
    // InvalidOperationError when the world shows no sprite sequences.
    AmountFrameOverlay(EntityInitContext& init, const AmountFrameOverlayConfig& config);
    ~AmountFrameOverlay() override;

    SpriteAnimation& Animation() const noexcept { return *animation_; }
    const OffsetAnimation& Overlay() const noexcept { return *placed_; }
    const AmmoPool& Holder() const noexcept { return *holder_; }
    int32_t FrameIndex() const;

    void OnDamageStateChanged(SimEntity& entity, const DamageEvent& event) override;

    static const TypeInfo& StaticType();
    const TypeInfo& Type() const override { return StaticType(); }

private:
    const AmmoPool* holder_;
    std::unique_ptr<SpriteAnimation> animation_;
    std::unique_ptr<OffsetAnimation> placed_;
};

} // namespace Veltor::Common
