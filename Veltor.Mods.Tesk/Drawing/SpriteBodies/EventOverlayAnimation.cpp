/*
 * Flashes a directional overlay on the entity's sprite body around each shot. The two attack
 * notices turn the barrel pose into a world direction and pass it to ShotComing, which shows and
 * plays the overlay, and then to ShotLeft, which swaps the sequence. The flag visible_ links them
 * to drawing: the placed animation reads it through a callback, and the end of the played sequence
 * clears it.
 */
#include "Veltor.Mods.Tesk/Drawing/SpriteBodies/EventOverlayAnimation.h"

#include "Veltor.Game/Presentation/OffsetAnimation.h"
#include "Veltor.Game/Simulation/Entities/EntityInitContext.h"
#include "Veltor.Game/Simulation/Entities/SimEntity.h"
#include "Veltor.Mods.Common/Combat/Weapons/WeaponMount.h"
#include "Veltor.Mods.Common/Drawing/Bodies/EntityAnimations.h"
#include "Veltor.Mods.Common/Drawing/Bodies/SpriteBody.h"
#include "Veltor.Mods.Common/Drawing/Bodies/SpriteBodyLookups.h"

#include <fmt/format.h>

#include <optional>

namespace Veltor::Tesk {

EventOverlayAnimation::EventOverlayAnimation(EntityInitContext& init, const EventOverlayAnimationConfig& config)
    : ConditionalComponentOf(&config), facing_(Common::SpriteBody::MakeFacingSource(init.Entity())) {
    SimEntity& entity = init.Entity();
    Common::SpriteBody& sprites = Common::RequireSpriteBody(entity, "EventOverlayAnimation");
    // No facing source is passed here: the direction is carried by the number at the end of the
    // sequence name.
    animation_ = Common::MakeEntityAnimation(entity, "EventOverlayAnimation", sprites.ImageName(entity));
    // The callback tells when to hide, hence the negation. It reads visible_ at each call, so
    // changing the flag is enough to show or hide the overlay.
    placed_ =
        std::make_unique<OffsetAnimation>(*animation_, OffsetAnimation::OffsetSource{}, [this] { return !visible_; });
    std::optional<std::string> palette;
    // An empty name has to become nullopt, which stands for the sprite body's own palette.
    if (!config.Palette.empty()) palette = config.Palette;
    sprites.AddAnimation(*placed_, std::move(palette), config.IsPlayerPalette);
}

// The sprite body's entry dies with the entity, as this component does.
EventOverlayAnimation::~EventOverlayAnimation() = default;

// Steps of 128 units, 8 to a turn of 1024. Adding 64 rounds to the nearest step: 63 gives 0 and 64
// gives 1. The remainder brings the top of the range back to 0: 1000 gives 1064 / 128 = 8, then 0.
int32_t EventOverlayAnimation::DirectionOf(TurnAngle shot) { return ((shot.Angle() + 64) / 128) % 8; }

std::string EventOverlayAnimation::SequenceFor(TurnAngle shot) const {
    return fmt::format("{}{}", Config().SequencePrefix, DirectionOf(shot));
}

// With a facing of 256 and a yaw of 128 the shot goes to 384, which DirectionOf turns into 3.
TurnAngle EventOverlayAnimation::ShotDirection(const Common::BarrelPose& barrel) const {
    return facing_() + barrel.Yaw;
}

void EventOverlayAnimation::ShotComing(TurnAngle shot) {
    if (IsDisabled()) return;
    const std::string name = SequenceFor(shot);
    // Checked before visible_ is set, so a direction without a sequence leaves the overlay as it
    // was.
    if (!animation_->HasSequence(name)) return;
    visible_ = true;
    animation_->PlayThen(name, [this] { visible_ = false; });
}

void EventOverlayAnimation::ShotLeft(TurnAngle shot) {
    // Without a current sequence there is nothing to replace. visible_ is not touched, so a flash
    // that has already ended stays hidden.
    if (IsDisabled() || animation_->CurrentSequence() == nullptr) return;
    animation_->ReplaceSequence(SequenceFor(shot));
}

void EventOverlayAnimation::PreparingAttack(SimEntity&, const CommandTarget&, Common::WeaponMount&,
                                            const Common::BarrelPose& barrel) {
    ShotComing(ShotDirection(barrel));
}

void EventOverlayAnimation::Attacking(SimEntity&, const CommandTarget&, Common::WeaponMount&,
                                      const Common::BarrelPose& barrel) {
    ShotLeft(ShotDirection(barrel));
}

const TypeInfo& EventOverlayAnimation::StaticType() {
    static const TypeInfo& info = TypeInfo::Describe<EventOverlayAnimation>("EventOverlayAnimation")
                                      .Base<ConditionalComponent>()
                                      .Interface<Common::AttackNotice>();
    return info;
}

} // namespace Veltor::Tesk
