#pragma once

// Plays its sequence once over the body when a weapon of the configured
// group prepares to fire or fires, turned as the entity faces (quantised to
// the model frame's facings), one depth step in front of the entity, and
// drawn only while it plays. A trigger during a delay starts the wait again.

#include "Veltor.Game/Presentation/OffsetAnimation.h"
#include "Veltor.Game/Presentation/SpriteAnimation.h"
#include "Veltor.Game/Simulation/Components/EntityListeners.h"
#include "Veltor.Game/Support/Types/Object.h"
#include "Veltor.Mods.Common/Combat/Attacks/AttackListeners.h"
#include "Veltor.Mods.Common/Drawing/BodyOverlays/Weapons/AttackOverlayConfig.h"

#include <cstdint>
#include <memory>

namespace Veltor {
class EntityInitContext;
}

namespace Veltor::Common {

class SpriteBody;

class AttackOverlay : public Object, public AttackNotice, public TickingComponent {
public:
    // ArgumentError without a sprite body before it; InvalidOperationError
    // when the world shows no sprite sequences.
    AttackOverlay(EntityInitContext& init, const AttackOverlayConfig& config);
    ~AttackOverlay() override;

    const AttackOverlayConfig& Config() const noexcept { return *config_; }
    SpriteAnimation& Animation() const noexcept { return *animation_; }
    const OffsetAnimation& Overlay() const noexcept { return *placed_; }
    bool Playing() const noexcept { return playing_; }
    int32_t Countdown() const noexcept { return countdown_; }

    void Trigger();
    void Play();
    void PreparingAttack(SimEntity& source, const CommandTarget& target, WeaponMount& mount,
                         const BarrelPose& barrel) override;
    void Attacking(SimEntity& source, const CommandTarget& target, WeaponMount& mount,
                   const BarrelPose& barrel) override;
    void Tick(SimEntity& entity) override;

    static const TypeInfo& StaticType();
    const TypeInfo& Type() const override { return StaticType(); }

private:
    bool Accepts(const WeaponMount& mount) const;

    std::unique_ptr<SpriteAnimation> animation_;
    SpriteBody* body_;
    const AttackOverlayConfig* config_;
    std::unique_ptr<OffsetAnimation> placed_;
    bool playing_ = false;
    int32_t countdown_ = 0;
};

} // namespace Veltor::Common
