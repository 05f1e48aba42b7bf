#pragma once

// Plays "<prefix><n>" once on an overlay of the entity's image when a
// barrel is about to fire (n: the shot's direction in eighths of a turn),
// shown until it ends; when the shot has left, the overlay switches to the
// sequence of that shot's direction without showing or hiding it. Nothing
// happens while disabled or when the image lacks the sequence.

#include "Veltor.Game/Presentation/SpriteAnimation.h"
#include "Veltor.Game/Simulation/Components/ConditionalComponentOf.h"
#include "Veltor.Mods.Common/Combat/Attacks/AttackListeners.h"
#include "Veltor.Mods.Tesk/Drawing/SpriteBodies/EventOverlayAnimationConfig.h"

#include <cstdint>
#include <memory>
#include <string>

namespace Veltor {
class EntityInitContext;
class OffsetAnimation;
} // namespace Veltor

namespace Veltor::Tesk {

class EventOverlayAnimation : public ConditionalComponentOf<EventOverlayAnimationConfig>, public Common::AttackNotice {
public:
    EventOverlayAnimation(EntityInitContext& init, const EventOverlayAnimationConfig& config);
    ~EventOverlayAnimation() override;

    bool Visible() const noexcept { return visible_; }
    SpriteAnimation& Overlay() const noexcept { return *animation_; }
    // 0..7: the angle rounded to the nearest eighth of a turn.
    static int32_t DirectionOf(TurnAngle shot);
    std::string SequenceFor(TurnAngle shot) const;
    // The entity's facing turned by the barrel's yaw.
    TurnAngle ShotDirection(const Common::BarrelPose& barrel) const;
    // The flash of a shot about to leave in that direction, and the switch
    // once it has left.
    void ShotComing(TurnAngle shot);
    void ShotLeft(TurnAngle shot);

    void PreparingAttack(SimEntity& source, const CommandTarget& target, Common::WeaponMount& mount,
                         const Common::BarrelPose& barrel) override;
    void Attacking(SimEntity& source, const CommandTarget& target, Common::WeaponMount& mount,
                   const Common::BarrelPose& barrel) override;

    static const TypeInfo& StaticType();
    const TypeInfo& Type() const override { return StaticType(); }

private:
    SpriteAnimation::FacingSource facing_;
    std::unique_ptr<SpriteAnimation> animation_;
    std::unique_ptr<OffsetAnimation> placed_;
    bool visible_ = false;
};

} // namespace Veltor::Tesk
